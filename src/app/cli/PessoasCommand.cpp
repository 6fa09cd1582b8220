/*
 * Drives the person registry from the command line. The first argument picks one of six actions.
 * The remaining arguments are read as option–value pairs into Opcoes, checked against the options
 * that action allows, and passed to the maintenance functions that read and write the registry.
 * candidatos and importar work on the candidates of one source, listar prints the registry with an
 * optional filter, and excluir, incluir and alterar act on one person named by document type and
 * number. Usage mistakes return 2 before the ini is checked, and a PessoaAMError from any action
 * is printed with its caption and also returns 2.
 */
#include "cli/PessoasCommand.h"

#include "cli/Commands.h"
#include "db/DbError.h"
#include "maintenance/PessoaAM.h"
#include "shell/DataModule.h"
#include "shell/ErrorTranslator.h"

#include <map>

namespace vestra::cli {

const ajuda::Ajuda ajudaPessoas{
    "pessoas",
    "cadastro de pessoas (PessoaAM): candidatos | importar | listar | incluir | alterar | excluir",
    "[--ini KOVA.INI] pessoas candidatos --origem XX\n"
    "[--ini KOVA.INI] pessoas importar --origem XX (--todos | --documentos D,...)\n"
    "[--ini KOVA.INI] pessoas listar [--por CAMPO --texto T]\n"
    "[--ini KOVA.INI] pessoas excluir --tipodoc N --doc D\n"
    "[--ini KOVA.INI] pessoas incluir|alterar --tipodoc N --doc D [--nome T] [--endereco T] [--uf UF] [--cep CEP] "
    "[--ibge N] [--folha S|N]",
    "Mantém o cadastro de pessoas que alimenta o arquivo \"PessoaAM\". candidatos mostra as pessoas de uma origem do "
    "produto de contabilidade que podem ser importadas; importar traz todas (--todos) ou as dos documentos nomeados. "
    "listar, incluir, alterar e excluir fazem o que a janela do cadastro faz.\n\n"
    "Origens: DE fornecedores, AU autorizadores, PA parecer de licitação, SO sócios (fornecedores), FI fiscal de obras, "
    "TE tesoureiro, SE cadastro de usuário, ST setor patrimonial, FE folha x empenho.",
    {
        {"--origem", "XX", "candidatos, importar: origem das pessoas (DE, AU, PA, SO, FI, TE, SE, ST ou FE)"},
        {"--todos", nullptr, "importar: todas as pessoas da origem"},
        {"--documentos", "D,...", "importar: somente estes CPF ou CNPJ, separados por vírgula"},
        {"--por", "CAMPO", "listar: campo da busca: documento, nome, endereco ou cep"},
        {"--texto", "T", "listar: texto procurado no campo de --por"},
        {"--tipodoc", "N", "incluir, alterar, excluir: tipo do documento: 2 CPF, 3 CNPJ, 4 outro"},
        {"--doc", "D", "incluir, alterar, excluir: número do documento"},
        {"--nome", "T", "incluir, alterar: nome"},
        {"--endereco", "T", "incluir, alterar: endereço"},
        {"--uf", "UF", "incluir, alterar: sigla do estado"},
        {"--cep", "CEP", "incluir, alterar: CEP"},
        {"--ibge", "N", "incluir, alterar: código IBGE do município"},
        {"--folha", "S|N", "incluir, alterar: S quando a pessoa vem da folha de pagamento"},
    },
    "vestra-cli --ini demo/KOVA.INI pessoas listar --por nome --texto SILVA",
    {"candidatos", "importar", "listar", "excluir", "incluir", "alterar"},
};


namespace {

using namespace vestra::maintenance;

// This text is printed whole for every usage mistake, whatever the action, both by uso and by
// chave.
const char* const kUso =
    "Uso: vestra-cli [--ini CAMINHO] pessoas candidatos --origem DE|AU|PA|SO|FI|TE|SE|ST|FE\n"
    "     vestra-cli [--ini CAMINHO] pessoas importar --origem XX (--todos | --documentos D,...)\n"
    "     vestra-cli [--ini CAMINHO] pessoas listar [--por documento|nome|endereco|cep --texto T]\n"
    "     vestra-cli [--ini CAMINHO] pessoas excluir --tipodoc N --doc D\n"
    "     vestra-cli [--ini CAMINHO] pessoas incluir|alterar --tipodoc N --doc D [--nome T] [--endereco T] [--uf UF]\n"
    "                                [--cep CEP] [--ibge N] [--folha S|N]\n";

// Printed for each named document that is already imported. The import of the other documents goes
// on.
const QString kJaImportado = QStringLiteral("Cadastro de Pessoa já importado.\nAcesse a página do cadastro da pessoa e altere "
                                            "os dados manualmente.");

int uso(CliEnv& env)
{
    env.err << kUso;
    return 2;
}

// Invalid dates, such as an unset shipment date, print as an empty field.
QString data(const QDateTime& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

int candidatos(CliEnv& env, Origem origem)
{
    shell::DataModule dm(env.iniPath);
    // An empty candidate list is not an error: the command says so and exits 0.
    const Candidatos cs = carregarCandidatos(dm.conexao(), origem);
    if (cs.linhas.empty()) {
        env.out << "Não existe registro para importação.\n";
        return 0;
    }
    // The output is one pipe-separated line per candidate under this header, followed by the
    // count.
    env.out << "ORIGEM|PROBLEMA|IMPORTADO|IMPORTAR|TIPODOC|CNPJCREDOR|NOME|ENDER|CEP|UF|IBGE\n";
    for (const Candidato& c : cs.linhas)
        env.out << QStringList{c.ORIGEM, c.PROBLEMA, c.IMPORTADO, c.IMPORTAR, QString::number(c.TIPODOC), c.CNPJCREDOR, c.NOME,
                               c.ENDER, c.CEP, c.UF, c.IBGE}
                       .join(QChar('|'))
                << "\n";
    env.out << cs.linhas.size() << " candidato(s)\n";
    return 0;
}

int importar(CliEnv& env, Origem origem, bool todos, const QStringList& documentos)
{
    shell::DataModule dm(env.iniPath);
    Candidatos cs = carregarCandidatos(dm.conexao(), origem);
    if (cs.linhas.empty()) {
        env.out << "Não existe registro para importação.\n";
        return 0;
    }
    if (todos) {
        cs.marcarTodos(true);
    } else {
        // Each document named must be a candidate of the source; one already in
        // the registry is refused as the window refuses it, and the rest go on.
        QStringList faltam;
        QStringList escolher;
        for (const QString& d : documentos) {
            // The typed document is normalised by documentoSemPontuacao before it is compared with
            // CNPJCREDOR. The original text is kept for the messages.
            const QString doc = documentoSemPontuacao(d);
            bool existe = false, importado = false;
            // Every candidate row is scanned, so a document found in several rows counts as
            // imported if any of those rows is marked "S".
            for (const Candidato& c : cs.linhas)
                if (c.CNPJCREDOR == doc) {
                    existe = true;
                    importado = importado || c.IMPORTADO == QLatin1String("S");
                }
            if (!existe)
                faltam << d;
            else if (importado)
                env.err << kJaImportado << " (" << d << ")\n";
            else
                escolher << doc;
        }
        // A single unknown document aborts the whole import with exit 2 before importarCandidatos
        // runs, even if the other documents were valid.
        if (!faltam.isEmpty()) {
            env.err << "Documento(s) não encontrado(s) entre os candidatos: " << faltam.join(QStringLiteral(", ")) << "\n";
            return 2;
        }
        cs.marcarDocumentos(escolher);
    }
    try {
        // importarCandidatos receives the candidate set with the marks made above. Its count of
        // new persons is always printed; the count of persons already registered is printed only
        // when it is non-zero.
        const ResultadoImportacao r = importarCandidatos(dm.conexao(), cs);
        env.out << "Salvo com sucesso!\n";
        env.out << "Pessoas incluídas: " << r.incluidos << "\n";
        if (r.jaCadastrados > 0)
            env.out << "Já cadastradas: " << r.jaCadastrados << "\n";
    } catch (const ImportacaoError& e) {
        env.err << e.legenda() << ": " << e.mensagem() << "\n";
        try {
            // Rethrowing the stored cause recovers its concrete type so that mensagemUsuario can
            // translate it. The translation is printed as a second line under the import's own
            // caption.
            std::rethrow_exception(e.causa());
        } catch (const std::exception& causa) {
            const shell::UserMessage m = shell::mensagemUsuario(causa);
            env.err << m.caption << ": " << m.text << "\n";
        }
        return 2;
    }
    return 0;
}

int listar(CliEnv& env, const std::optional<CampoBusca>& campo, const QString& texto)
{
    shell::DataModule dm(env.iniPath);
    std::vector<Pessoa> pessoas = listarPessoas(dm.conexao());
    // The filter runs on the full list already read, so the database is read the same way with or
    // without --por.
    if (campo)
        pessoas = filtrarPessoas(pessoas, *campo, texto);
    env.out << "TIPODOC|DOC|NOME|ENDERECO|UF|CEP|IBGE|FOLHA_INCORP|ENVIADO|DTENVIO|EXCLUIDO_SIMAM\n";
    for (const Pessoa& p : pessoas)
        env.out << QStringList{p.TIPODOC ? QString::number(*p.TIPODOC) : QString(), p.DOC, p.NOME, p.ENDERECO, p.UF, p.CEP,
                               p.IBGE ? QString::number(*p.IBGE) : QString(), p.FOLHA_INCORP, p.ENVIADO, data(p.DTENVIO),
                               p.EXCLUIDO_SIMAM}
                       .join(QChar('|'))
                << "\n";
    env.out << pessoas.size() << " pessoa(s)\n";
    return 0;
}

// Options as given on the command line, keyed with their leading "--". A repeated option keeps its
// last value.
struct Opcoes {
    std::map<QString, QString> valores;
    // tem tells an absent option from one given with an empty value, which operator[] cannot do,
    // since both read as an empty string.
    bool tem(const char* nome) const { return valores.count(QString::fromLatin1(nome)) > 0; }
    QString operator[](const char* nome) const
    {
        const auto it = valores.find(QString::fromLatin1(nome));
        return it == valores.end() ? QString() : it->second;
    }
};

// The key named by --tipodoc and --doc; prints why when it is not usable.
std::optional<ChavePessoa> chave(CliEnv& env, const Opcoes& o)
{
    bool ok = false;
    // A missing or non-numeric --tipodoc fails toInt, so the usage text is printed and no key is
    // returned. The document is trimmed but not otherwise checked here.
    const int tipo = o["--tipodoc"].toInt(&ok);
    if (!o.tem("--tipodoc") || !o.tem("--doc") || !ok) {
        env.err << kUso;
        return std::nullopt;
    }
    return ChavePessoa{tipo, o["--doc"].trimmed()};
}

int excluir(CliEnv& env, const Opcoes& o)
{
    const auto k = chave(env, o);
    if (!k)
        return 2;
    shell::DataModule dm(env.iniPath);
    // When excluirPessoa returns false, no person had that key; this becomes exit 2 with a
    // not-found message.
    if (!excluirPessoa(dm.conexao(), *k)) {
        env.err << "Registro não encontrado.\n";
        return 2;
    }
    env.out << "Registro Excluído com Sucesso\n";
    return 0;
}

int gravar(CliEnv& env, bool novo, const Opcoes& o)
{
    const auto k = chave(env, o);
    if (!k)
        return 2;
    // The document field takes digits only.
    for (const QChar c : k->DOC)
        if (!c.isDigit()) {
            // Any non-digit refuses the whole command, e.g. "123.456.789-00", before the database
            // is opened.
            env.err << "O documento aceita apenas dígitos.\n";
            return 2;
        }
    shell::DataModule dm(env.iniPath);
    Pessoa p;
    // alterar starts from the stored record, so options left out keep their current values.
    // incluir starts from a default Pessoa.
    if (!novo) {
        const auto atual = lerPessoa(dm.conexao(), *k);
        if (!atual) {
            env.err << "Registro não encontrado.\n";
            return 2;
        }
        p = *atual;
    }
    // The key is always rewritten from the command line, so the saved record carries exactly the
    // type and document named.
    p.TIPODOC = k->TIPODOC;
    p.DOC = k->DOC;
    if (o.tem("--nome"))
        p.NOME = o["--nome"].trimmed();
    if (o.tem("--endereco"))
        p.ENDERECO = o["--endereco"].trimmed();
    if (o.tem("--uf")) {
        // The state code is upper-cased before the check, so "sp" is checked and stored as "SP".
        // An empty value is accepted and clears the field.
        p.UF = o["--uf"].trimmed().toUpper();
        if (!p.UF.isEmpty() && !ufs().contains(p.UF)) {
            env.err << "UF inválida: " << p.UF << "\n";
            return 2;
        }
    }
    if (o.tem("--cep"))
        p.CEP = o["--cep"].trimmed();
    if (o.tem("--ibge")) {
        const QString t = o["--ibge"].trimmed();
        bool ok = false;
        // An empty --ibge clears the code. Any other text must parse as an integer, so "41x" is
        // refused.
        const int v = t.toInt(&ok);
        if (!t.isEmpty() && !ok) {
            env.err << "Código IBGE inválido: " << t << "\n";
            return 2;
        }
        p.IBGE = t.isEmpty() ? std::nullopt : std::optional<int>(v);
    }
    if (o.tem("--folha"))
        p.FOLHA_INCORP = o["--folha"].trimmed().toUpper() == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
    // Errors from incluirPessoa and alterarPessoa are not caught here; they travel up to
    // pessoasCommand.
    if (novo)
        incluirPessoa(dm.conexao(), p);
    else
        alterarPessoa(dm.conexao(), *k, p);
    env.out << "Salvo com sucesso!\n";
    return 0;
}

} // namespace

int pessoasCommand(CliEnv& env)
{
    QStringList args = env.args;
    if (args.isEmpty())
        return uso(env);
    // The action must come first; the options follow it in any order.
    const QString acao = args.takeFirst();
    static const QStringList acoes = {QStringLiteral("candidatos"), QStringLiteral("importar"), QStringLiteral("listar"),
                                      QStringLiteral("excluir"),    QStringLiteral("incluir"),  QStringLiteral("alterar")};
    if (!acoes.contains(acao))
        return uso(env);
    Opcoes o;
    bool todos = false;
    while (!args.isEmpty()) {
        const QString opt = args.takeFirst();
        if (opt == QStringLiteral("--todos")) {
            todos = true;
            continue;
        }
        if (!opt.startsWith(QStringLiteral("--")) || args.isEmpty())
            return uso(env);
        o.valores[opt] = args.takeFirst();
    }
    static const std::map<QString, QStringList> permitidas = {
        {QStringLiteral("candidatos"), {QStringLiteral("--origem")}},
        {QStringLiteral("importar"), {QStringLiteral("--origem"), QStringLiteral("--documentos")}},
        {QStringLiteral("listar"), {QStringLiteral("--por"), QStringLiteral("--texto")}},
        {QStringLiteral("excluir"), {QStringLiteral("--tipodoc"), QStringLiteral("--doc")}},
        {QStringLiteral("incluir"),
         {QStringLiteral("--tipodoc"), QStringLiteral("--doc"), QStringLiteral("--nome"), QStringLiteral("--endereco"),
          QStringLiteral("--uf"), QStringLiteral("--cep"), QStringLiteral("--ibge"), QStringLiteral("--folha")}},
    };
    // alterar accepts the same options as incluir. at cannot throw here, because every action
    // except alterar is a key and acao was validated above.
    const QStringList& aceitas = permitidas.at(acao == QStringLiteral("alterar") ? QStringLiteral("incluir") : acao);
    for (const auto& [nome, valor] : o.valores)
        if (!aceitas.contains(nome))
            return uso(env);
    if (todos && acao != QStringLiteral("importar"))
        return uso(env);

    std::optional<Origem> origem;
    if (acao == QStringLiteral("candidatos") || acao == QStringLiteral("importar")) {
        // --origem is read even when absent, as an empty string. If origemDoCodigo returns no
        // Origem, the usage text is printed.
        origem = origemDoCodigo(o["--origem"]);
        if (!origem)
            return uso(env);
        if (acao == QStringLiteral("importar") && todos == o.tem("--documentos"))
            return uso(env);
    }
    std::optional<CampoBusca> campo;
    // Either --por or --texto turns the filter on, and --por must then name a known field. So
    // --texto alone fails, while --por alone filters by an empty text.
    if (acao == QStringLiteral("listar") && (o.tem("--por") || o.tem("--texto"))) {
        static const std::map<QString, CampoBusca> campos = {{QStringLiteral("documento"), CampoBusca::Documento},
                                                             {QStringLiteral("nome"), CampoBusca::Nome},
                                                             {QStringLiteral("endereco"), CampoBusca::Endereco},
                                                             {QStringLiteral("cep"), CampoBusca::Cep}};
        const auto it = campos.find(o["--por"].trimmed().toLower());
        if (it == campos.end())
            return uso(env);
        campo = it->second;
    }
    // This line is only reached once the arguments are valid, so usage mistakes never need the
    // ini.
    if (!checkIni(env))
        return 2;
    try {
        if (acao == QStringLiteral("candidatos"))
            return candidatos(env, *origem);
        if (acao == QStringLiteral("importar"))
            return importar(env, *origem, todos,
                            o["--documentos"].split(QChar(','), Qt::SkipEmptyParts));
        if (acao == QStringLiteral("listar"))
            return listar(env, campo, o["--texto"]);
        if (acao == QStringLiteral("excluir"))
            return excluir(env, o);
        return gravar(env, acao == QStringLiteral("incluir"), o);
    } catch (const PessoaAMError& e) {
        env.err << e.legenda() << ": " << e.mensagem() << "\n";
        return 2;
    }
}

} // namespace vestra::cli
