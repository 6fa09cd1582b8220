/*
 * Turns database and application error messages into Translation values: a caption, a text, an
 * icon and an action for the caller to carry out. traduzirExcecao routes by error kind,
 * traduzirDbError first looks the server code up in a fixed table and otherwise matches the
 * message text, and mensagemUsuario reduces either result to caption and text. Tratar_Erro works
 * in three stages: planoTratarErro matches patterns and may leave placeholder steps that need
 * data, the readers fetch that data, and concluirTratarErro resolves the placeholders. Matching is
 * by substring, so the order of the checks decides which text wins.
 */
#include "shell/ErrorTranslator.h"

#include "db/DbError.h"
#include "shell/Paths.h"

#include <QRegularExpression>

namespace vestra::shell {

namespace {

const QString kAtencao = QStringLiteral("Atenção");
const QString kErroEstrutura = QStringLiteral("ERRO DE ESTRUTURA");
const QString kErro = QStringLiteral("Erro");
const QString nl = QStringLiteral("\n");
const QString nl2 = QStringLiteral("\n\n");

// Advice appended to structure errors: kConselhoAtualizacao where a table or field is missing,
// kConselhoCorrecao where a field's type changed.
const QString kConselhoAtualizacao = QStringLiteral("Atualize a estrutura dos arquivos!!!") + nl
    + QStringLiteral("Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!");
const QString kConselhoCorrecao = QStringLiteral("Atualize a estrutura dos arquivos!!!") + nl
    + QStringLiteral("Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - \"Correção da Estrutura\"!!!");
const QString kFechoEstrutura = nl
    + QStringLiteral("Se o problema continuar, atualize as definições de tabelas (TABDEF) com o atualizador do sistema, "
                     "disponível na página de downloads do suporte.");

// The defaults give an information icon and a plain Show action; callers override them for
// warnings, reconnect requests and silent results.
Translation show(const QString& caption, const QString& text, MessageIcon icon = MessageIcon::Information,
                 ErrorAction action = ErrorAction::Show)
{
    return Translation{caption, text, icon, action};
}

// The server message is appended directly, with no separator.
QString falhaConexao(const QString& message)
{
    return QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + message;
}

// Text between the first two apostrophes found at or after `from`.
QString entreApostrofos(const QString& text, qsizetype from)
{
    const qsizetype a = text.indexOf(QLatin1Char('\''), from);
    if (a < 0)
        return {};
    const qsizetype b = text.indexOf(QLatin1Char('\''), a + 1);
    // With no closing apostrophe the rest of the text is returned, and with no apostrophe at all
    // an empty string. For "Field 'NOME' not found" searched from "Field", the result is NOME.
    return b < 0 ? text.mid(a + 1) : text.mid(a + 1, b - a - 1);
}

// Name that the server reports on the line after `marker` (for example the line
// after "Table unknown"), without the "-" the status lines start with.
QString nomeAposLinha(const QString& message, const QString& upper, const QString& marker)
{
    const qsizetype at = upper.indexOf(marker);
    QString rest = message.mid(at + marker.size());
    qsizetype i = 0;
    while (i < rest.size() && (rest[i].isSpace() || rest[i] == QLatin1Char('-')))
        ++i;
    rest = rest.mid(i);
    const qsizetype end = rest.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return (end < 0 ? rest : rest.left(end)).trimmed();
}

// Trims, removes one trailing period and then one pair of enclosing apostrophes, in that order, so
// "'PercConsumo'." becomes PercConsumo.
QString semAspas(QString s)
{
    s = s.trimmed();
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    if (s.size() >= 2 && s.front() == QLatin1Char('\'') && s.back() == QLatin1Char('\''))
        s = s.mid(1, s.size() - 2);
    return s;
}

// "'150' is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100."
QString valorForaDaFaixa(const QString& message)
{
    static const QString phrase = QStringLiteral("is not a valid value for field");
    static const QString range = QStringLiteral("The allowed range is");
    // Callers ensure the phrase is present. Tracing the example above: the value before the phrase
    // is 150, the field between the phrase and the range sentence is PercConsumo, and the range
    // splits at " to " into 0 and 100, with its final period dropped by semAspas. Without a range
    // sentence both limits stay empty; without " to " only the minimum is set.
    const qsizetype p = message.indexOf(phrase);
    const QString valor = semAspas(message.left(p));
    const qsizetype r = message.indexOf(range, p);
    QString campo, minimo, maximo;
    if (r < 0) {
        campo = semAspas(message.mid(p + phrase.size()));
    } else {
        campo = semAspas(message.mid(p + phrase.size(), r - p - phrase.size()));
        const QString faixa = message.mid(r + range.size());
        const qsizetype t = faixa.indexOf(QStringLiteral(" to "));
        if (t < 0) {
            minimo = semAspas(faixa);
        } else {
            minimo = semAspas(faixa.left(t));
            maximo = semAspas(faixa.mid(t + 4));
        }
    }
    // Two field names are shown under readable labels; any other name is shown as reported.
    if (campo == QLatin1String("PercConsumo"))
        campo = QStringLiteral("Percentual de Consumo");
    else if (campo == QLatin1String("PercPerda"))
        campo = QStringLiteral("Percentual da Perda");
    return QStringLiteral("O Valor Informado de: <") + valor + QStringLiteral("%> é Inválido!!  O Valor do Campo  <")
        + campo + QStringLiteral(">  deve estar entre  <") + minimo + QStringLiteral(">  e  <") + maximo
        + QStringLiteral("%>");
}

// Checks dataset messages in a fixed order and returns the first hit. The exact "Key violation"
// check comes before the later substring check, so only longer messages containing those words get
// the primary-key text with the original message appended. Anything unmatched is shown unchanged.
Translation erroDeDataset(const QString& m)
{
    const QString up = m.toUpper();
    const bool hasField = m.contains(QLatin1String("Field"));
    if (hasField && up.contains(QLatin1String("NOT FOUND"))) {
        const qsizetype f = m.indexOf(QLatin1String("Field"));
        // The table name is everything before "Field" in the message, and the field name is the
        // first quoted text after it.
        return show(kErroEstrutura, QStringLiteral("O Campo \"") + entreApostrofos(m, f)
                                        + QStringLiteral("\" não foi encontrado na tabela ") + m.left(f)
                                        + QStringLiteral("!! ") + nl + kConselhoAtualizacao + kFechoEstrutura);
    }
    if (hasField && up.contains(QLatin1String("IS NOT OF THE EXPECTED TYPE"))) {
        const qsizetype f = m.indexOf(QLatin1String("Field"));
        return show(kErroEstrutura, QStringLiteral("O Tipo do Campo \"") + entreApostrofos(m, f)
                                        + QStringLiteral("\" foi modificado !!  ") + nl + kConselhoCorrecao
                                        + kFechoEstrutura);
    }
    if (m == QLatin1String("Key violation"))
        return show(kAtencao, QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"),
                    MessageIcon::Warning);
    if (m == QLatin1String("Master has detail records. Cannot delete or modify."))
        return show(kAtencao, QStringLiteral("Não é possivel deletar este registro.") + nl
                                  + QStringLiteral("Está sendo utilizado em outro(s) cadastro(s).") + nl2
                                  + QStringLiteral("Verifique e tente novamente..."));
    if (m.contains(QLatin1String("a valid date")))
        return show(kAtencao, QStringLiteral("Data inválida, favor redigitá-la."));
    if (m.contains(QLatin1String("must have a value"))) {
        const qsizetype p = m.indexOf(QLatin1String("must have a value"));
        // The field name is the text from the seventh character up to the phrase; when the phrase
        // starts at index 6 or earlier, the name is empty.
        const QString campo = p > 6 ? m.mid(6, p - 6) : QString();
        return show(kAtencao, QStringLiteral("O Campo ") + campo + QStringLiteral(" deve ser preenchido!!"));
    }
    if (m.contains(QLatin1String("Record locked by another user")))
        return show(kAtencao, QStringLiteral("Acesso ao registro foi negado.") + nl2
                                  + QStringLiteral("O mesmo esta em uso por outro usuário.") + nl2
                                  + QStringLiteral("Verifique, ou tente mais tarde."));
    if (m == QLatin1String("Record/Key deleted"))
        return show(kAtencao, QStringLiteral("Este registro foi excluído por outro usuário!!"));
    if (m.contains(QLatin1String("Field value required"))) {
        const qsizetype p = m.indexOf(QLatin1String("Field:"));
        // Everything after "Field:" is taken as the name; without that marker the name is empty.
        const QString campo = p < 0 ? QString() : m.mid(p + 6);
        return show(kAtencao, QStringLiteral("O Campo ") + campo + QStringLiteral(" deve ser preenchido!!"));
    }
    if (m == QLatin1String("Cannot perform this operation on a closed dataset"))
        return show(kAtencao, QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!"));
    if (m.contains(QLatin1String("There is no default printer currently selected")))
        return show(kAtencao, QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão."));
    if (m.contains(QLatin1String("Table does not exist"))) {
        const qsizetype p = m.indexOf(QLatin1String("File:"));
        return show(kAtencao, QStringLiteral("O Arquivo não existe. -> ") + (p < 0 ? QString() : m.mid(p + 5)));
    }
    if (m.contains(QLatin1String("Dataset not in edit or insert mode")))
        return show(kAtencao, QStringLiteral("O Arquivo não está em modo edição ou inserção!!"));
    if (m.contains(QLatin1String("Cannot focus a disable")))
        return show(kAtencao, QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!"));
    if (m.contains(QLatin1String("empty dataset")))
        return show(kAtencao, QStringLiteral("Operação inválida em uma tabela vazia!!"));
    if (m.contains(QLatin1String("Circular datalinks are not")))
        return show(kAtencao, QStringLiteral("Ocorreu um Circular Datalink!!"));
    if (m.contains(QLatin1String("is not a valid floating point")))
        return show(kAtencao, QStringLiteral("Número inválido favor redigitá-lo!"));
    if (m.contains(QLatin1String("Key violation")))
        return show(kAtencao, QStringLiteral("Violação de chave primária! Código já existe! Verifique! ") + nl + m);
    if (m.contains(QLatin1String("Invalid input value.")))
        return show(kAtencao, QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para "
                                             "retornar o conteúdo anterior"));
    if (m.contains(QLatin1String("is not a valid value for field")))
        return show(kAtencao, valorForaDaFaixa(m));
    // A connection failure asks the caller to reconnect instead of only showing the text.
    if (up.contains(QLatin1String("UNABLE TO COMPLETE")))
        return show(kAtencao, falhaConexao(m), MessageIcon::Information, ErrorAction::Reconnect);
    return show(kAtencao, m);
}

// Server-side messages: a missing table is checked before a missing column, and each name is read
// from the line following its marker. Unmatched messages get a generic heading in front.
Translation erroGeral(const QString& m)
{
    const QString up = m.toUpper();
    if (up.contains(QLatin1String("TABLE UNKNOWN")))
        return show(kErroEstrutura, QStringLiteral("A Tabela \"") + nomeAposLinha(m, up, QStringLiteral("TABLE UNKNOWN"))
                                        + QStringLiteral("\" não foi encontrada no banco de dados !! ") + nl
                                        + kConselhoAtualizacao + kFechoEstrutura);
    if (up.contains(QLatin1String("COLUMN UNKNOWN")))
        return show(kErroEstrutura, QStringLiteral("O Campo \"") + nomeAposLinha(m, up, QStringLiteral("COLUMN UNKNOWN"))
                                        + QStringLiteral("\" não foi encontrado na tabela !! ") + nl
                                        + kConselhoAtualizacao + kFechoEstrutura);
    if (up.contains(QLatin1String("UNABLE TO COMPLETE")))
        return show(kAtencao, falhaConexao(m), MessageIcon::Information, ErrorAction::Reconnect);
    return show(kAtencao, QStringLiteral("O seguinte erro ocorreu...") + nl + QStringLiteral("Erro:") + m);
}

} // namespace

// Fixed texts for known client error codes, some with the server message appended. An unlisted
// code gives nullopt, which callers use to decide whether this table applies at all.
std::optional<QString> textoCodigoCliente(long code, const QString& m)
{
    switch (code) {
    case 335544321: return QStringLiteral("Expressão numérica inválida ou string truncada. Contate Suporte");
    case 335544324: return QStringLiteral("Endereço inválido para o Banco de dados. Conexão não está Ativa") + m;
    case 335544346: return QStringLiteral("Tabelas de Sistema Corrompidas");
    case 335544363: return QStringLiteral("Operação inválida. Transação inválida ou Nula. Reinicie o Computador ");
    case 335544375:
        return QStringLiteral("O Serviço do Interbase está desligado.") + nl
            + QStringLiteral("Possíveis causas:") + nl
            + QStringLiteral("- o servidor de banco de dados não foi instalado;") + nl
            + QStringLiteral("- o servidor de banco de dados foi desinstalado;") + nl
            + QStringLiteral("- o serviço não foi iniciado junto com o Windows.") + nl
            + QStringLiteral("Verifique se o serviço do banco de dados está em execução.");
    case 335544402:
    case 335544415: return QStringLiteral("Internal ERROR. ") + m;
    case 335544404:
        return QStringLiteral("Foi detectada uma corrupção no banco de dados.") + nl
            + QStringLiteral("Anote o módulo que estava em uso e entre em contato com o suporte.");
    case 335544451:
        return QStringLiteral("A atualização atual conflita com outro processo na rede") + nl
            + QStringLiteral("O Registro pode estar sendo atualizado por outro Usuário");
    case 335544466:
        return QStringLiteral("Este registro não pode ser excluído porque") + nl
            + QStringLiteral("Existem outros que dependem dele e que não foram excluídos");
    case 335544472:
        return QStringLiteral("Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador") + m;
    case 335544517: return QStringLiteral("Exceção encontrata no banco de dados. ") + m;
    case 335544531: return QStringLiteral("Voce não pode entrar com um Registro NULO.");
    case 335544665: return QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado");
    case 335544676: return QStringLiteral("Falta de Memória no Servidor Interbase");
    case 335544706: return QStringLiteral("O Nome do Servidor não foi Encontrado ") + m;
    case 335544721: return QStringLiteral("O servidor de rede selecionado no SetupServer não foi encontrado ") + m;
    case 335544722: return QStringLiteral("Erro na Conexão de Rede Local ") + m;
    case 335544726: return QStringLiteral("Erro Lendo dados da Conexão. Contate o Adminstrador da Rede");
    case 335544741:
        return QStringLiteral("Base de Dados está fora do ar. Favor entrar") + nl
            + QStringLiteral("em contato com o responsável pela rede na ") + nl
            + QStringLiteral("localidade selecionada ou tente mais tarde.");
    case 335544751:
        return QStringLiteral("O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido");
    case 335544753: return QStringLiteral("Usuário Já Existente no Interbase");
    case 335544754: return QStringLiteral("Erro Adicionando Usuário");
    case 335544755: return QStringLiteral("Erro Modificando dados do Usuário");
    case 335544756: return QStringLiteral("Erro deletando Usuário do Servidor Interbase");
    default: return std::nullopt;
    }
}

// An unknown client code and an access violation both return ShowNothing with empty caption and
// text, so the caller displays nothing. ErrorKind::Other leaves the switch and goes to the general
// text matcher.
Translation traduzirExcecao(const AppError& e)
{
    switch (e.kind) {
    case ErrorKind::InterBaseClient: {
        const auto text = textoCodigoCliente(e.code, e.message);
        if (!text)
            return show(QString(), QString(), MessageIcon::None, ErrorAction::ShowNothing);
        return show(kAtencao, *text);
    }
    case ErrorKind::Dataset:
        return erroDeDataset(e.message);
    case ErrorKind::Conversion:
        return show(kAtencao, QStringLiteral("Data ou Número Inválido.") + nl
                                  + QStringLiteral(" Verifique se os dados digitados estão dentro da faixa permitida! "
                                                   "O seguinte Erro Ocorreu:")
                                  + e.message);
    case ErrorKind::AccessViolation:
        return show(QString(), QString(), MessageIcon::None, ErrorAction::ShowNothing);
    case ErrorKind::Other:
        break;
    }
    return erroGeral(e.message);
}

Translation traduzirDbError(const db::DbError& error)
{
    // The server reports two users' updates of one record as a deadlock
    // followed by the update conflict: the user is told of the conflict.
    long code = error.gdsCode();
    if (code == 335544336 && error.message().contains(QLatin1String("update conflicts with concurrent update")))
        code = 335544451;
    // Known codes go through traduzirExcecao for their fixed text; any other code is matched by
    // message text in erroGeral, never by the dataset patterns.
    if (textoCodigoCliente(code, error.message()))
        return traduzirExcecao(AppError{ErrorKind::InterBaseClient, error.message(), code});
    return erroGeral(error.message());
}

// Keeps only caption and text; the icon and the action, including Reconnect, are dropped.
UserMessage mensagemUsuario(const db::DbError& error)
{
    const Translation t = traduzirDbError(error);
    return UserMessage{t.caption, t.text};
}

UserMessage mensagemUsuario(const std::exception& error)
{
    // Database errors keep their code-based translation. A PathError supplies its own message and
    // any other exception its what() text read as UTF-8, and both are then matched by erroGeral.
    if (const auto* db = dynamic_cast<const db::DbError*>(&error))
        return mensagemUsuario(*db);
    QString message;
    if (const auto* path = dynamic_cast<const PathError*>(&error))
        message = path->message();
    else
        message = QString::fromUtf8(error.what());
    const Translation t = erroGeral(message);
    return UserMessage{t.caption, t.text};
}

// ---- Tratar_Erro ------------------------------------------------------------

QString maiusculasAscii(const QString& text)
{
    // Only a to z are changed, so the length and every position match the input and accented
    // letters stay lower case; the pattern written with "OPERAçãO" further down relies on that.
    QString up = text;
    for (QChar& c : up)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    return up;
}

namespace {

const QString kAtencaoExcl = QStringLiteral("Atenção!!! ");
const QString kCancelada = QStringLiteral("A Operação será cancelada.");

// From the matched pattern up to and including the next double quote, after a
// line feed. Upper-casing keeps every position, so the position found in the
// upper-cased text holds in the original.
QString trecho(const QString& mensagem, qsizetype at)
{
    const qsizetype quote = mensagem.indexOf(QLatin1Char('"'), at);
    return QStringLiteral("\n") + (quote < 0 ? mensagem.mid(at) : mensagem.mid(at, quote - at + 1));
}

// Every Tratar_Erro message uses the generic error caption and the error icon.
Translation erroTratar(const QString& text, ErrorAction action = ErrorAction::Show)
{
    return Translation{kErro, text, MessageIcon::Error, action};
}

} // namespace

// Every matching pattern adds its own step, so one message can yield several messages. Two kinds
// of step carry no text and only mark that data must be read: ReadDetailConfig, added when all
// four detail-constraint names appear, and ReadMaintenanceLock. Each is added at most once.
TratarErroPlano planoTratarErro(const QString& mensagem)
{
    TratarErroPlano plano;
    plano.mensagem = mensagem;
    const QString up = maiusculasAscii(mensagem);
    auto& out = plano.passos;

    if (up.contains(QLatin1String("UNQ1_DESCON_DETALHE")) && up.contains(QLatin1String("_RECEIT_DESCON_DETALHE"))
        && up.contains(QLatin1String("_DESCSUB")) && up.contains(QLatin1String("_SUBORD")))
        out.push_back(Translation{kAtencao, QString(), MessageIcon::Warning, ErrorAction::ReadDetailConfig});

    // A deadlock asks the caller to end the program and includes the full message to report.
    if (up.contains(QLatin1String("DEADLOCK")))
        out.push_back(Translation{
            kAtencao,
            QStringLiteral("Ocorreram Problemas e o sistema será finalizado!") + nl2
                + QStringLiteral("Tente novamente! Se persistir o problema entre em contato com seu representante ou "
                                 "suporte técnico, informando o problema abaixo.")
                + nl2 + QStringLiteral("Descrição do problema: ") + nl + mensagem,
            MessageIcon::Error, ErrorAction::EndProgram});

    if (const qsizetype at = up.indexOf(QLatin1String("VALOR_MENOR_ANULADO")); at >= 0)
        out.push_back(erroTratar(kAtencaoExcl + nl2
                                 + QStringLiteral("Erro de checagem! Com essa alteração o valor poderá ficar negativo "
                                                  "devido já existir uma anulação! ")
                                 + nl + kCancelada + nl2 + QStringLiteral(" Checagem:") + trecho(mensagem, at)));

    // The excerpt starts at the constraint name, cut from the original message at the position
    // found in the upper-cased copy.
    if (const qsizetype at = up.indexOf(QLatin1String("FK_")); at >= 0)
        out.push_back(erroTratar(kAtencaoExcl + nl2
                                 + QStringLiteral("Existem Registros que dependem do Registro que você está tentando "
                                                  "alterar ou excluir...")
                                 + nl + kCancelada + nl2 + QStringLiteral(" Erro de chave estrangeira:")
                                 + trecho(mensagem, at)));

    // Unlike the foreign-key case, the whole upper-cased message is appended, as it is for an
    // unknown column.
    if (up.contains(QLatin1String("UNIQUE INDEX")) || up.contains(QLatin1String("PK_")))
        out.push_back(erroTratar(kAtencaoExcl + nl2 + QStringLiteral("Violação de Chave Primária! Registro já Existe...")
                                 + nl2 + kCancelada + nl + up));

    if (up.contains(QLatin1String("MUST HAVE A VALUE")))
        out.push_back(erroTratar(kAtencaoExcl + nl2 + QStringLiteral("Campo de Preenchimento Obrigatório!!!") + nl2
                                 + QStringLiteral("Favor Informar um Valor")));

    if (up.contains(QLatin1String("COLUMN UNKNOWN")))
        out.push_back(erroTratar(kAtencaoExcl + nl2
                                 + QStringLiteral("Campo não encontrado na Tabela do Banco de Dados...") + nl
                                 + QStringLiteral("Efetuar Atualização do TABDEF...") + nl2
                                 + QStringLiteral("Pode ser Necessário Atualizar o Banco do Exercicio Anterior") + nl2
                                 + QStringLiteral("Erro Campo Não Encontrado:") + up));

    if (up.contains(QStringLiteral("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!"))
        || up.contains(QStringLiteral("FALHA CATASTRóFICA")))
        out.push_back(Translation{kErro, QString(), MessageIcon::Error, ErrorAction::ReadMaintenanceLock});

    // Checked before any reader runs, so a plan holding only placeholder steps does not reach this
    // fallback; concluirTratarErro has its own.
    if (out.empty())
        out.push_back(erroTratar(QStringLiteral("Ocorreram Problemas...") + nl + mensagem));
    return plano;
}

// Returns nullopt, which drops the step, when neither flag is "N"; when either flag is "N", the
// detail-discount message is returned with the original error.
std::optional<Translation> mensagemDetalheDesconto(const QString& receitaDetalhe, const QString& ctaPagDesco,
                                                   const QString& mensagem)
{
    if (receitaDetalhe != QLatin1String("N") && ctaPagDesco != QLatin1String("N"))
        return std::nullopt;
    return Translation{
        kAtencao,
        QStringLiteral("Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!") + nl2
            + QStringLiteral("O saldo do desconto é controlado pelo detalhamento da ficha de receita: deve existir um "
                             "detalhamento de conta corrente igual ao detalhamento da receita.")
            + nl2 + QStringLiteral("Descrição do problema: ") + nl + mensagem,
        MessageIcon::Warning, ErrorAction::Show};
}

// Without the "S" flag the original message is shown as a plain error; with it, the lock's owner
// and note are added.
Translation mensagemBloqueio(const QString& bloqBanco, const QString& bloqNome, const QString& bloqMsg,
                             const QString& mensagem)
{
    if (bloqBanco != QLatin1String("S"))
        return erroTratar(mensagem);
    return erroTratar(kAtencaoExcl + nl2
                      + QStringLiteral("Operação não permitida, banco de dados bloqueado para manutenção!") + nl2
                      + kCancelada + nl2 + QStringLiteral("Usuário responsável pelo bloqueio: ") + bloqNome + nl
                      + QStringLiteral("Mensagem do usuário: ") + bloqMsg + nl2 + QStringLiteral("Erro:") + mensagem);
}

// Copies ordinary steps and resolves placeholders: each becomes a message only when its data was
// read and yields one, and is dropped otherwise. If every step was dropped, for example detail
// config with both flags other than "N", the generic message is returned, so the result is never
// empty.
std::vector<Translation> concluirTratarErro(const TratarErroPlano& plano, const std::optional<ConfigDetalhe>& detalhe,
                                            const std::optional<BloqueioBanco>& bloqueio)
{
    std::vector<Translation> out;
    for (const Translation& t : plano.passos) {
        if (t.action == ErrorAction::ReadDetailConfig) {
            if (detalhe)
                if (auto m = mensagemDetalheDesconto(detalhe->receitaDetalhe, detalhe->ctaPagDesco, plano.mensagem))
                    out.push_back(*m);
        } else if (t.action == ErrorAction::ReadMaintenanceLock) {
            if (bloqueio)
                out.push_back(mensagemBloqueio(bloqueio->bloqBanco, bloqueio->bloqNome, bloqueio->bloqMsg,
                                               plano.mensagem));
        } else {
            out.push_back(t);
        }
    }
    if (out.empty())
        out.push_back(erroTratar(QStringLiteral("Ocorreram Problemas...") + nl + plano.mensagem));
    return out;
}

// Readers run only for placeholders present in the plan and only when set, so each runs at most
// once; an unset reader leaves its data empty, just as a failed read does.
std::vector<Translation> Tratar_Erro(const QString& mensagem, const TratarErroLeitores& leitores)
{
    const TratarErroPlano plano = planoTratarErro(mensagem);
    std::optional<ConfigDetalhe> detalhe;
    std::optional<BloqueioBanco> bloqueio;
    for (const Translation& t : plano.passos) {
        // A failed read ends its step without a message.
        try {
            if (t.action == ErrorAction::ReadDetailConfig && leitores.lerConfigDetalhe)
                detalhe = leitores.lerConfigDetalhe();
            else if (t.action == ErrorAction::ReadMaintenanceLock && leitores.lerBloqueio)
                bloqueio = leitores.lerBloqueio();
        } catch (...) {
        }
    }
    return concluirTratarErro(plano, detalhe, bloqueio);
}

} // namespace vestra::shell
