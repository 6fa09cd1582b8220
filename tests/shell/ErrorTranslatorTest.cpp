/*
 * Tests the turning of errors into user messages. traduzirExcecao maps an AppError, by its kind
 * (client code, dataset message, conversion or other), to a caption, text, icon and action.
 * mensagemUsuario does the same for DbError and PathError raised outside the windows. Tratar_Erro
 * runs a series of matching steps over a message and returns one Translation per step that shows
 * something, with a closing fallback when none does. The steps that need configuration split into
 * planoTratarErro and concluirTratarErro, and TratarErroLeitores supplies the reads as callbacks,
 * so tests inject values or throwing reads.
 */
#include "shell/ErrorTranslator.h"

#include "db/Attachment.h"
#include "db/DbError.h"
#include "shell/Paths.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra::shell;
using vestra::db::DbError;

namespace {

// Decodes UTF-8 literals so that accented expected texts compare equal to the QString results.
QString u(const char* s) { return QString::fromUtf8(s); }

// ---- application exception handler: client error codes ----------------------

struct CodeCase {
    long code;
    // For example code 335544324 ends in "AtivaMSG", so the error's message is appended right
    // after the fixed text with no space.
    const char* text;     // with "MSG" standing for the error's own message
    bool prefix = false;  // free wording after the given start
};

// googletest finds this PrintTo for the parameter type, so a failing case is reported by its code
// rather than as raw bytes.
void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.code; }

class HandlerCodeTest : public ::testing::TestWithParam<CodeCase> {};

// Every listed client code gives caption "Atenção", the information icon and the Show action; only
// the text differs.
TEST_P(HandlerCodeTest, ShowsTheTextOfTheCode)
{
    const CodeCase& c = GetParam();
    const Translation t = traduzirExcecao(AppError{ErrorKind::InterBaseClient, "MSG", c.code});
    EXPECT_EQ(t.caption, u("Atenção"));
    EXPECT_EQ(t.icon, MessageIcon::Information);
    EXPECT_EQ(t.action, ErrorAction::Show);
    if (c.prefix)
        EXPECT_TRUE(t.text.startsWith(u(c.text))) << t.text.toStdString();
    else
        EXPECT_EQ(t.text, u(c.text));
}

// Two codes share the "Internal ERROR." text. Code 335544404 has an empty prefix, so only its
// caption, icon and action are pinned. Code 335544375 allows free wording after its fixed first
// line.
INSTANTIATE_TEST_SUITE_P(
    Codes, HandlerCodeTest,
    ::testing::Values(
        CodeCase{335544321, "Expressão numérica inválida ou string truncada. Contate Suporte"},
        CodeCase{335544324, "Endereço inválido para o Banco de dados. Conexão não está AtivaMSG"},
        CodeCase{335544346, "Tabelas de Sistema Corrompidas"},
        CodeCase{335544363, "Operação inválida. Transação inválida ou Nula. Reinicie o Computador "},
        CodeCase{335544375, "O Serviço do Interbase está desligado.\n", true},
        CodeCase{335544402, "Internal ERROR. MSG"}, CodeCase{335544415, "Internal ERROR. MSG"},
        CodeCase{335544404, "", true},
        CodeCase{335544451, "A atualização atual conflita com outro processo na rede\n"
                            "O Registro pode estar sendo atualizado por outro Usuário"},
        CodeCase{335544466, "Este registro não pode ser excluído porque\n"
                            "Existem outros que dependem dele e que não foram excluídos"},
        CodeCase{335544472, "Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o AdministradorMSG"},
        CodeCase{335544517, "Exceção encontrata no banco de dados. MSG"},
        CodeCase{335544531, "Voce não pode entrar com um Registro NULO."},
        CodeCase{335544665, "Chave Primária já existente. Regitro não pode ser duplicado"},
        CodeCase{335544676, "Falta de Memória no Servidor Interbase"},
        CodeCase{335544706, "O Nome do Servidor não foi Encontrado MSG"},
        CodeCase{335544721, "O servidor de rede selecionado no SetupServer não foi encontrado MSG"},
        CodeCase{335544722, "Erro na Conexão de Rede Local MSG"},
        CodeCase{335544726, "Erro Lendo dados da Conexão. Contate o Adminstrador da Rede"},
        CodeCase{335544741, "Base de Dados está fora do ar. Favor entrar\n"
                            "em contato com o responsável pela rede na \n"
                            "localidade selecionada ou tente mais tarde."},
        CodeCase{335544751, "O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido"},
        CodeCase{335544753, "Usuário Já Existente no Interbase"},
        CodeCase{335544754, "Erro Adicionando Usuário"},
        CodeCase{335544755, "Erro Modificando dados do Usuário"},
        CodeCase{335544756, "Erro deletando Usuário do Servidor Interbase"}));

// Code 335544344 is not in the table, so an unknown client code gives ShowNothing, the same as an
// access violation.
TEST(HandlerTest, UnknownClientCodeAndAccessViolationShowNothing)
{
    EXPECT_EQ(traduzirExcecao(AppError{ErrorKind::InterBaseClient, "x", 335544344}).action, ErrorAction::ShowNothing);
    EXPECT_EQ(traduzirExcecao(AppError{ErrorKind::AccessViolation, "Access violation at address 0"}).action,
              ErrorAction::ShowNothing);
}

// ---- application exception handler: dataset messages -----------------------

struct DatasetCase {
    const char* message;
    const char* caption;
    const char* text;
    bool prefix = false;
    // Defaults cover most cases, so only the key-violation and network cases spell out icon or
    // action.
    MessageIcon icon = MessageIcon::Information;
    ErrorAction action = ErrorAction::Show;
};

// Names each dataset case by its message in failure output.
void PrintTo(const DatasetCase& c, std::ostream* os) { *os << c.message; }

class HandlerDatasetTest : public ::testing::TestWithParam<DatasetCase> {};

TEST_P(HandlerDatasetTest, Translates)
{
    const DatasetCase& c = GetParam();
    // Dataset errors carry only a message, so every rule below matches on text alone.
    const Translation t = traduzirExcecao(AppError{ErrorKind::Dataset, u(c.message)});
    EXPECT_EQ(t.caption, u(c.caption));
    if (c.prefix)
        EXPECT_TRUE(t.text.startsWith(u(c.text))) << t.text.toStdString();
    else
        EXPECT_EQ(t.text, u(c.text));
    EXPECT_EQ(t.icon, c.icon);
    EXPECT_EQ(t.action, c.action);
}

// The field or table name is taken from the quotes in the message: "Field 'NOME' must have a
// value" gives 'NOME' in the text. A bare "Key violation" gives a Warning, while "Key violation on
// PK_TABEMPRESA" gets another text with the message appended. For "'150' ... field 'PercConsumo'
// ... 0 to 100" the value and upper bound get "%" and the field becomes "Percentual de Consumo". A
// network failure reconnects, and an unmatched message passes through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Messages, HandlerDatasetTest,
    ::testing::Values(
        DatasetCase{"CdsAux: Field 'VALOR' not found", "ERRO DE ESTRUTURA",
                    "O Campo \"VALOR\" não foi encontrado na tabela CdsAux: !! \n"
                    "Atualize a estrutura dos arquivos!!!\n"
                    "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!",
                    true},
        DatasetCase{"Field 'DTLAN' is not of the expected type", "ERRO DE ESTRUTURA",
                    "O Tipo do Campo \"DTLAN\" foi modificado !!  \n"
                    "Atualize a estrutura dos arquivos!!!\n"
                    "Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - \"Correção da "
                    "Estrutura\"!!!",
                    true},
        DatasetCase{"Key violation", "Atenção", "Não foi possível inserir este Registro. Violação de Chave!!", false,
                    MessageIcon::Warning},
        DatasetCase{"Master has detail records. Cannot delete or modify.", "Atenção",
                    "Não é possivel deletar este registro.\nEstá sendo utilizado em outro(s) cadastro(s).\n\n"
                    "Verifique e tente novamente..."},
        DatasetCase{"'31/02/2017' is not a valid date", "Atenção", "Data inválida, favor redigitá-la."},
        DatasetCase{"Field 'NOME' must have a value", "Atenção", "O Campo 'NOME'  deve ser preenchido!!"},
        DatasetCase{"Record locked by another user. Table: X", "Atenção",
                    "Acesso ao registro foi negado.\n\nO mesmo esta em uso por outro usuário.\n\n"
                    "Verifique, ou tente mais tarde."},
        DatasetCase{"Record/Key deleted", "Atenção", "Este registro foi excluído por outro usuário!!"},
        DatasetCase{"Field value required. Field: CODIGO", "Atenção", "O Campo  CODIGO deve ser preenchido!!"},
        DatasetCase{"Cannot perform this operation on a closed dataset", "Atenção",
                    "Um Arquivo utilizado por esta janela não está Aberto!!"},
        DatasetCase{"There is no default printer currently selected", "Atenção",
                    "ATENÇÃO! Não existe impressora instala ou definida como padrão."},
        DatasetCase{"Table does not exist. File: LOGO.DB", "Atenção", "O Arquivo não existe. ->  LOGO.DB"},
        DatasetCase{"CdsAux: Dataset not in edit or insert mode", "Atenção",
                    "O Arquivo não está em modo edição ou inserção!!"},
        DatasetCase{"Cannot focus a disabled or invisible window", "Atenção",
                    "Não é possível focar uma janela invisível ou inexistente!!"},
        DatasetCase{"Cannot perform this operation on an empty dataset", "Atenção",
                    "Operação inválida em uma tabela vazia!!"},
        DatasetCase{"Circular datalinks are not allowed", "Atenção", "Ocorreu um Circular Datalink!!"},
        DatasetCase{"'1,2,3' is not a valid floating point value", "Atenção", "Número inválido favor redigitá-lo!"},
        DatasetCase{"Key violation on PK_TABEMPRESA", "Atenção",
                    "Violação de chave primária! Código já existe! Verifique! \nKey violation on PK_TABEMPRESA"},
        DatasetCase{"Invalid input value.  Use escape key to abandon changes", "Atenção",
                    "Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o conteúdo anterior"},
        DatasetCase{"'150' is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100.", "Atenção",
                    "O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  <Percentual de Consumo>  deve estar "
                    "entre  <0>  e  <100%>"},
        DatasetCase{"'-1' is not a valid value for field 'PercPerda'. The allowed range is 0 to 50.", "Atenção",
                    "O Valor Informado de: <-1%> é Inválido!!  O Valor do Campo  <Percentual da Perda>  deve estar "
                    "entre  <0>  e  <50%>"},
        DatasetCase{"Unable to complete network request to host \"srv\".", "Atenção",
                    "FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request to host \"srv\".", false,
                    MessageIcon::Information, ErrorAction::Reconnect},
        DatasetCase{"Some other dataset problem", "Atenção", "Some other dataset problem"}));

// A conversion error prepends a fixed explanation to the message. For Dynamic SQL errors of the
// Other kind, the name is the line after "Table unknown" or "Column unknown" without its leading
// "-": "-PR_LEIATO" gives PR_LEIATO, and "-A.ENVIADO_TCE" keeps its alias.
TEST(HandlerTest, ConversionAndOtherErrors)
{
    EXPECT_EQ(traduzirExcecao(AppError{ErrorKind::Conversion, "'abc' is not a valid integer value"}).text,
              u("Data ou Número Inválido.\n Verifique se os dados digitados estão dentro da faixa permitida! O seguinte "
                "Erro Ocorreu:'abc' is not a valid integer value"));

    const Translation table = traduzirExcecao(AppError{
        ErrorKind::Other, "Dynamic SQL Error\n-SQL error code = -204\n-Table unknown\n-PR_LEIATO\n-At line 1, column 15"});
    EXPECT_EQ(table.caption, "ERRO DE ESTRUTURA");
    EXPECT_TRUE(table.text.startsWith(u("A Tabela \"PR_LEIATO\" não foi encontrada no banco de dados !! \n"
                                        "Atualize a estrutura dos arquivos!!!\n")))
        << table.text.toStdString();

    const Translation column = traduzirExcecao(AppError{
        ErrorKind::Other, "Dynamic SQL Error\n-SQL error code = -206\n-Column unknown\n-A.ENVIADO_TCE\n-At line 3"});
    EXPECT_EQ(column.caption, "ERRO DE ESTRUTURA");
    EXPECT_TRUE(column.text.startsWith(u("O Campo \"A.ENVIADO_TCE\" não foi encontrado na tabela !! \n")));

    // Edge case: a lost connection reconnects.
    const Translation lost = traduzirExcecao(AppError{ErrorKind::Other, "unable to complete network request"});
    EXPECT_EQ(lost.action, ErrorAction::Reconnect);
    EXPECT_EQ(lost.text, u("FALHA DE CONEXÃO. TENTE NOVAMENTE!!unable to complete network request"));

    // Edge case: nothing matches, still shown.
    const Translation other = traduzirExcecao(AppError{ErrorKind::Other, "List index out of bounds (3)"});
    EXPECT_EQ(other.caption, u("Atenção"));
    EXPECT_EQ(other.action, ErrorAction::Show);
    // Unlike an unmatched dataset message, an unmatched Other error gets the general "O seguinte
    // erro ocorreu..." prefix.
    EXPECT_EQ(other.text, u("O seguinte erro ocorreu...\nErro:List index out of bounds (3)"));
}

// ---- database errors outside the windows ----------------------------------

TEST(DbErrorMessageTest, KnownCodesGetTheirTextOthersTheGeneralMessage)
{
    // A known code gets the same text as the handler table, with the error's message after a
    // single space.
    const QString down = "Unable to complete network request to host \"srv\".\n-Failed to establish a connection.";
    EXPECT_EQ(mensagemUsuario(DbError(down, 335544721)).text,
              u("O servidor de rede selecionado no SetupServer não foi encontrado ") + down);
    EXPECT_EQ(mensagemUsuario(DbError(down, 335544721)).caption, u("Atenção"));
    EXPECT_TRUE(mensagemUsuario(DbError("unavailable database", 335544375))
                    .text.startsWith(u("O Serviço do Interbase está desligado.")));

    // Code 335544558 is not known, so the general message wraps the raw text; a PathError is
    // wrapped the same way.
    const UserMessage unknown = mensagemUsuario(DbError("violation of something", 335544558));
    EXPECT_EQ(unknown.text, u("O seguinte erro ocorreu...\nErro:violation of something"));

    const UserMessage path = mensagemUsuario(PathError(u("Não é possível criar o diretório: /x/TABDEF/")));
    EXPECT_EQ(path.text, u("O seguinte erro ocorreu...\nErro:Não é possível criar o diretório: /x/TABDEF/"));
}

// A real missing database file, opened by the embedded engine.
TEST(DbErrorMessageTest, MissingDatabaseFileIsExplainedNotSilent)
{
    QTemporaryDir dir;
    vestra::db::ConnectionParams p;
    p.database = dir.filePath("KOVA2017.FDB");
    p.user = "SYSDBA";
    try {
        vestra::db::Attachment att(p);
        // Reaching this line means the constructor returned, which the test treats as failure.
        FAIL() << "opened a missing file";
    } catch (const DbError& e) {
        EXPECT_EQ(e.gdsCode(), 335544344);
        const UserMessage m = mensagemUsuario(e);
        EXPECT_EQ(m.caption, u("Atenção"));
        EXPECT_EQ(m.text, u("O seguinte erro ocorreu...\nErro:") + e.message());
        EXPECT_TRUE(m.text.contains("KOVA2017.FDB")) << m.text.toStdString();
    }
}

// ---- Tratar_Erro --------------------------------------------------------------

TEST(TratarErroTest, UpperCaseChangesOnlyAsciiLetters)
{
    // Only a to z are raised: "ç", "ã", "ó" and "é" stay lower case while "z" becomes "Z", and "É"
    // is already upper case.
    EXPECT_EQ(maiusculasAscii(u("Operação não permitida, falha catastrófica: éÉ z")),
              u("OPERAçãO NãO PERMITIDA, FALHA CATASTRóFICA: éÉ Z"));
}

struct StepCase {
    const char* name;
    const char* message;
    // One text and action per step that showed something, in the order the steps run.
    std::vector<std::pair<const char*, ErrorAction>> expected; // texts in order
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class TratarErroStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(TratarErroStepTest, ShowsTheMessagesOfEveryMatchingStep)
{
    const StepCase& c = GetParam();
    // With no readers given, only the steps that need no configuration or lock read can show.
    const std::vector<Translation> out = Tratar_Erro(u(c.message));
    ASSERT_EQ(out.size(), c.expected.size());
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i].text, u(c.expected[i].first)) << i;
        EXPECT_EQ(out[i].action, c.expected[i].second) << i;
    }
}

// Deadlock ends the program. Extracts start at a marker and run through the first double quote
// after it: `-valor_menor_anulado "OP 15"` keeps only `valor_menor_anulado "`, and with no quote
// they run to the end. The primary-key and column-unknown steps append the whole message in ASCII
// upper case, so "Pessoa" becomes "PESSOA". "FK_A and PK_B" matches two steps and yields two
// messages, the foreign key's first. The lambda uses each case's name as the test name, so names
// must be valid identifiers.
INSTANTIATE_TEST_SUITE_P(
    Steps, TratarErroStepTest,
    ::testing::Values(
        StepCase{"Deadlock", "deadlock\nupdate conflicts with concurrent update",
                 {{"Ocorreram Problemas e o sistema será finalizado!\n\nTente novamente! Se persistir o problema entre em "
                   "contato com seu representante ou suporte técnico, informando o problema abaixo.\n\n"
                   "Descrição do problema: \ndeadlock\nupdate conflicts with concurrent update",
                   ErrorAction::EndProgram}}},
        StepCase{"ValorMenorAnulado", "exception 12\n-valor_menor_anulado \"OP 15\" restante",
                 {{"Atenção!!! \n\nErro de checagem! Com essa alteração o valor poderá ficar negativo devido já existir "
                   "uma anulação! \nA Operação será cancelada.\n\n Checagem:\nvalor_menor_anulado \"",
                   ErrorAction::Show}}},
        // Edge case: a foreign key on delete names the constraint.
        StepCase{"ForeignKey",
                 "violation of FOREIGN KEY constraint \"FK_PR_LEIATO_1\" on table \"PR_LEIATO\"",
                 {{"Atenção!!! \n\nExistem Registros que dependem do Registro que você está tentando alterar ou "
                   "excluir...\nA Operação será cancelada.\n\n Erro de chave estrangeira:\nFK_PR_LEIATO_1\"",
                   ErrorAction::Show}}},
        StepCase{"ExtractRunsToTheEndWithoutQuote", "constraint fk_x on table y",
                 {{"Atenção!!! \n\nExistem Registros que dependem do Registro que você está tentando alterar ou "
                   "excluir...\nA Operação será cancelada.\n\n Erro de chave estrangeira:\nfk_x on table y",
                   ErrorAction::Show}}},
        StepCase{"PrimaryKey", "violation of PRIMARY or UNIQUE KEY constraint \"PK_PR_PESSOAAM\" on table \"Pessoa\"",
                 {{"Atenção!!! \n\nViolação de Chave Primária! Registro já Existe...\n\nA Operação será cancelada.\n"
                   "VIOLATION OF PRIMARY OR UNIQUE KEY CONSTRAINT \"PK_PR_PESSOAAM\" ON TABLE \"PESSOA\"",
                   ErrorAction::Show}}},
        StepCase{"UniqueIndex", "attempt to store duplicate value in unique index \"IDX\"",
                 {{"Atenção!!! \n\nViolação de Chave Primária! Registro já Existe...\n\nA Operação será cancelada.\n"
                   "ATTEMPT TO STORE DUPLICATE VALUE IN UNIQUE INDEX \"IDX\"",
                   ErrorAction::Show}}},
        StepCase{"MustHaveAValue", "Field 'NOME' must have a value",
                 {{"Atenção!!! \n\nCampo de Preenchimento Obrigatório!!!\n\nFavor Informar um Valor", ErrorAction::Show}}},
        StepCase{"ColumnUnknown", "Column unknown\nA.DOC",
                 {{"Atenção!!! \n\nCampo não encontrado na Tabela do Banco de Dados...\nEfetuar Atualização do "
                   "TABDEF...\n\nPode ser Necessário Atualizar o Banco do Exercicio Anterior\n\n"
                   "Erro Campo Não Encontrado:COLUMN UNKNOWN\nA.DOC",
                   ErrorAction::Show}}},
        StepCase{"SeveralStepsEachShow", "FK_A and PK_B",
                 {{"Atenção!!! \n\nExistem Registros que dependem do Registro que você está tentando alterar ou "
                   "excluir...\nA Operação será cancelada.\n\n Erro de chave estrangeira:\nFK_A and PK_B",
                   ErrorAction::Show},
                  {"Atenção!!! \n\nViolação de Chave Primária! Registro já Existe...\n\nA Operação será cancelada.\n"
                   "FK_A AND PK_B",
                   ErrorAction::Show}}},
        // Edge case: nothing matches, the message is still shown.
        StepCase{"Unmatched", "Record not found or changed by another user",
                 {{"Ocorreram Problemas...\nRecord not found or changed by another user", ErrorAction::Show}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TratarErroTest, CaptionsAndIcons)
{
    // Upper-case "DEADLOCK" matches as the lower-case case above does, and keeps the "Atenção"
    // caption.
    const auto deadlock = Tratar_Erro("DEADLOCK");
    ASSERT_EQ(deadlock.size(), 1u);
    EXPECT_EQ(deadlock[0].caption, u("Atenção"));
    const auto fk = Tratar_Erro("FK_X");
    ASSERT_EQ(fk.size(), 1u);
    // The foreign-key step alone uses caption "Erro" with the Error icon.
    EXPECT_EQ(fk[0].caption, "Erro");
    EXPECT_EQ(fk[0].icon, MessageIcon::Error);
}

// A duplicate in a unique index with a trigger chain: it matches both the detailing step and the
// primary-key step.
const char* kDetalhe = "attempt to store duplicate value (visible to active transactions) in unique index "
                       "\"UNQ1_DESCON_DETALHE\"\nAt trigger 'TAI_RECEIT_DESCON_DETALHE' At trigger 'TBI_DESCSUB' "
                       "At trigger 'TAU_SUBORD'";

TEST(TratarErroTest, DetailingStepDependsOnTheConfiguration)
{
    // Planning does no reads. A leading ReadDetailConfig step tells the caller to read the
    // detailing configuration and pass it to concluirTratarErro.
    const TratarErroPlano plano = planoTratarErro(kDetalhe);
    ASSERT_FALSE(plano.passos.empty());
    EXPECT_EQ(plano.passos.front().action, ErrorAction::ReadDetailConfig);

    // Either switch "N": the detailing message comes first, then step 5's.
    const auto withN = concluirTratarErro(plano, ConfigDetalhe{"S", "N"}, std::nullopt);
    // The detailing message uses the Warning icon and ends with the raw message after "Descrição
    // do problema: \n".
    ASSERT_EQ(withN.size(), 2u);
    EXPECT_EQ(withN[0].caption, u("Atenção"));
    EXPECT_EQ(withN[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(withN[0].text.startsWith(u("Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!")));
    EXPECT_TRUE(withN[0].text.endsWith(u("Descrição do problema: \n") + kDetalhe));
    EXPECT_TRUE(withN[1].text.startsWith(u("Atenção!!! \n\nViolação de Chave Primária!")));

    // Both "S", or the read failed: only step 5 shows.
    EXPECT_EQ(concluirTratarErro(plano, ConfigDetalhe{"S", "S"}, std::nullopt).size(), 1u);
    // Tratar_Erro runs plan, read and conclusion in one call. A throwing read is caught there and
    // drops the detailing step, as both switches "S" would.
    TratarErroLeitores failing;
    failing.lerConfigDetalhe = []() -> std::optional<ConfigDetalhe> { throw DbError("lost", 335544721); };
    EXPECT_EQ(Tratar_Erro(kDetalhe, failing).size(), 1u);
}

TEST(TratarErroTest, MaintenanceLockStepReadsTheLock)
{
    // With the lock flag "S", the user and their message from the read go into the text, and the
    // original message follows "Erro:".
    const QString msg = u("Operação não permitida, banco de dados bloqueado!");
    TratarErroLeitores locked;
    locked.lerBloqueio = [] { return std::optional<BloqueioBanco>(BloqueioBanco{"S", "JOAO", "Fechamento do mês"}); };
    const auto out = Tratar_Erro(msg, locked);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].text, u("Atenção!!! \n\nOperação não permitida, banco de dados bloqueado para manutenção!\n\n"
                             "A Operação será cancelada.\n\nUsuário responsável pelo bloqueio: JOAO\n"
                             "Mensagem do usuário: Fechamento do mês\n\nErro:")
                               + msg);

    TratarErroLeitores unlocked;
    unlocked.lerBloqueio = [] { return std::optional<BloqueioBanco>(BloqueioBanco{"N", "", ""}); };
    // Under flag "N" the result is the bare message, not the fallback's "Ocorreram Problemas..."
    // form, so a step still showed it.
    const auto plain = Tratar_Erro(u("Falha catastrófica"), unlocked);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].text, u("Falha catastrófica"));

    // The read failed: the step shows nothing, so the closing message does.
    TratarErroLeitores failing;
    failing.lerBloqueio = []() -> std::optional<BloqueioBanco> { throw DbError("gone", 335544721); };
    const auto fallback = Tratar_Erro(msg, failing);
    ASSERT_EQ(fallback.size(), 1u);
    // Only when no step shows anything does the closing fallback add its prefix.
    EXPECT_EQ(fallback[0].text, u("Ocorreram Problemas...\n") + msg);
}

} // namespace
