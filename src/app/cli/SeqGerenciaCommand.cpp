/*
 * Reads and edits the last-number table of the chronological sequences for one entity. The
 * arguments are checked first: exactly one action, an entity code, and an optional key that must
 * be known. The entity is then looked up among entidadesGerencia and must have a TCE code. After
 * that, listar prints the numbers, atualizar refreshes them, or definir writes one month's last
 * number, always for the year held in the client record. Every refusal or write error returns 2.
 */
#include "cli/SeqGerenciaCommand.h"

#include "cli/Commands.h"
#include "sequences/GerenciaSequencias.h"
#include "shell/DataModule.h"
#include "shell/ErrorTranslator.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace vestra::cli {

const ajuda::Ajuda ajudaSeqGerencia{
    "seqgerencia",
    "gerência de sequências do SIM-AM: listar | atualizar | definir",
    "[--ini KOVA.INI] seqgerencia listar --entidade NNN [--chave K]\n"
    "[--ini KOVA.INI] seqgerencia atualizar --entidade NNN [--chave K]\n"
    "[--ini KOVA.INI] seqgerencia definir --entidade NNN --chave K --mes MM --ultimo N",
    "Guarda o último número de cada sequência cronológica por entidade, ano e mês (PR_SEQGERENCIA), de onde a "
    "atualização de sequências continua a numeração. listar mostra os números; atualizar os relê da base de dados "
    "(o programa de janelas faz isso ao iniciar); definir corrige o último número de um mês quando o do TCE é outro.",
    {
        {"--entidade", "NNN", "código local da entidade (obrigatório)"},
        {"--chave", "K", "sequência (chave); um nome desconhecido mostra a lista das chaves"},
        {"--mes", "MM", "definir: mês, de 00 a 12"},
        {"--ultimo", "N", "definir: último número da sequência no mês"},
        {"--por-linha", nullptr, "", nullptr, true},
    },
    "vestra-cli --ini demo/KOVA.INI seqgerencia listar --entidade 001",
    {"listar", "atualizar", "definir"},
};


using namespace sequences;

namespace {

const QString kUso = QStringLiteral(
    "Uso: vestra-cli [--ini CAMINHO] seqgerencia listar --entidade NNN [--chave K]\n"
    "     vestra-cli [--ini CAMINHO] seqgerencia atualizar --entidade NNN [--chave K]\n"
    "     vestra-cli [--ini CAMINHO] seqgerencia definir --entidade NNN --chave K --mes MM --ultimo N\n");

// Accepts one or two digits from 0 to 12 and returns them zero-padded, so " 7 " gives "07". "13",
// "007" and "-1" set ok to false. The padded text is returned either way, so callers must check
// ok.
QString mesDoisDigitos(const QString& texto, bool* ok)
{
    static const QRegularExpression re(QStringLiteral("^\\d{1,2}$"));
    const QString t = texto.trimmed();
    const int m = t.toInt();
    *ok = re.match(t).hasMatch() && m >= 0 && m <= 12;
    return QStringLiteral("%1").arg(m, 2, 10, QChar('0'));
}

} // namespace

int seqgerenciaCommand(CliEnv& env)
{
    QCommandLineParser p;
    ajuda::declarar(p, ajudaSeqGerencia);
    // Benchmark only: the refresh done one row at a time.
    QCommandLineOption porLinha(QStringLiteral("por-linha"));
    porLinha.setFlags(QCommandLineOption::HiddenFromHelp);
    // Exactly one positional word, the action, is allowed.
    if (!p.parse(QStringList{QStringLiteral("seqgerencia")} + env.args) || p.positionalArguments().size() != 1) {
        if (!p.errorText().isEmpty())
            env.err << p.errorText() << "\n";
        env.err << kUso;
        return 2;
    }
    const QString acao = p.positionalArguments().first();
    if (acao != QStringLiteral("listar") && acao != QStringLiteral("atualizar") && acao != QStringLiteral("definir")) {
        env.err << kUso;
        return 2;
    }
    bool okEnt = false;
    const int empresa = p.value("entidade").trimmed().toInt(&okEnt);
    if (!p.isSet("entidade") || !okEnt) {
        env.err << "Entidade inválida.\n" << kUso;
        return 2;
    }
    const ChaveGerencia* chave = nullptr;
    if (p.isSet("chave")) {
        chave = chaveGerencia(p.value("chave"));
        if (!chave) {
            // An unknown key lists every key from chavesGerencia on the error output.
            env.err << "Sequência desconhecida: " << p.value("chave") << "\nSequências:";
            for (const ChaveGerencia& c : chavesGerencia())
                env.err << " " << c.chave;
            env.err << "\n";
            return 2;
        }
    } else if (acao == QStringLiteral("definir")) {
        env.err << "Informe a sequência (--chave).\n" << kUso;
        return 2;
    }
    if (!checkIni(env))
        return 2;

    shell::DataModule dm(env.iniPath);
    // The year is the trimmed mexer field of the client record. It scopes every listing, refresh
    // and write below.
    const QString ano = dm.cliente().mexer.trimmed();
    const std::vector<EntidadeGerencia> entidades = entidadesGerencia(dm.conexao());
    const EntidadeGerencia* ent = nullptr;
    // The loop does not break, so if two entities share a code, the last one wins.
    for (const EntidadeGerencia& e : entidades)
        if (e.empresa == empresa)
            ent = &e;
    if (!ent) {
        env.err << "Entidade " << empresa << " não encontrada.\n";
        return 2;
    }
    if (ent->idpessoa.isEmpty()) {
        // Carriage returns in the warning are turned into newlines for the terminal.
        env.err << "Atenção: " << avisoSemCodigo(ent->nome).replace(QChar('\r'), QChar('\n')) << "\n";
        return 2;
    }

    if (acao == QStringLiteral("listar")) {
        // The entity code is padded to three digits, so 1 prints as "001".
        env.out << QStringLiteral("%1 - ").arg(ent->empresa, 3, 10, QChar('0')) << ent->nome << " | Ent. TCE " << ent->idpessoa
                << " | " << rotuloTrava(ent->travaDiario) << "\n";
        for (const LinhaGerencia& l : listarGerencia(dm.conexao(), ano, ent->idpessoa, chave ? chave->chave : QString()))
            env.out << l.tabela << " | " << l.mes << " | " << l.ultseq << "\n";
        return 0;
    }

    if (acao == QStringLiteral("atualizar")) {
        try {
            // The per-row refresh runs only with the hidden --por-linha option and no --chave.
            // Otherwise a given key narrows atualizarGerencia to that single sequence, and an
            // empty vector is passed when no key is given.
            const ResultadoGerencia r =
                p.isSet(porLinha) && !chave
                    ? atualizarGerenciaPorLinha(dm.conexao(), *ent, ano)
                    : atualizarGerencia(dm.conexao(), *ent, ano, chave ? std::vector<QString>{chave->chave} : std::vector<QString>{});
            env.out << r.criadas << " linha(s) criada(s), " << r.preenchidas << " mês(es) preenchido(s), " << r.apagadas
                    << " linha(s) de exercícios anteriores apagada(s).\n";
        } catch (const std::exception& e) {
            env.err << "Erro: Erro ao Gravar o Registro!\n" << shell::mensagemUsuario(e).text << "\n";
            return 2;
        }
        return 0;
    }

    // definir
    bool okMes = false, okUlt = false;
    const QString mes = mesDoisDigitos(p.value("mes"), &okMes);
    const QString ultimoTexto = p.value("ultimo").trimmed();
    const qint64 ultimo = ultimoTexto.toLongLong(&okUlt);
    if (!p.isSet("mes") || !okMes) {
        env.err << "Mês inválido: informe de 00 a 12.\n" << kUso;
        return 2;
    }
    // A leading "+" is refused. The value is parsed as 64 bits so that large inputs reach the
    // range check instead of overflowing; "3000000000", for example, is refused as above
    // 2147483647.
    if (!p.isSet("ultimo") || !okUlt || ultimoTexto.startsWith(QChar('+')) || ultimo < 0 || ultimo > 2147483647) {
        env.err << "Último Seq. inválido: informe um número inteiro maior ou igual a zero.\n" << kUso;
        return 2;
    }
    // chave is non-null here, since definir without --chave returned earlier.
    LinhaGerencia linha{ent->idpessoa.toInt(), ano, chave->chave, mes, ultimo};
    // If recusaAlteracao gives a reason, the write is blocked and nothing is saved.
    if (const auto recusa = recusaAlteracao(dm, linha)) {
        env.err << "Procedimento Bloqueado: " << *recusa << "\n";
        return 2;
    }
    try {
        gravarGerencia(dm.conexao(), {linha});
    } catch (const std::exception& e) {
        env.err << "Erro: Erro ao Gravar o Registro!\n" << shell::mensagemUsuario(e).text << "\n";
        return 2;
    }
    env.out << "Salvo com sucesso!\n";
    return 0;
}

} // namespace vestra::cli
