/*
 * Implements the diario subcommand. It validates the options, builds a daily::PedidoDiario, and
 * runs daily::gerarDiario with an Observador that prints each file as it closes and collects the
 * SQL text and the run messages. After the run it writes the SQL file when --sql is given, prints
 * one line per step, the messages and the folder, then maps the outcome to the exit code: 2
 * refused or failed, 130 cancelled, 1 validation errors, 0 clean.
 */
#include "cli/DiarioCommand.h"

#include "cli/Commands.h"
#include "daily/Diario.h"
#include "db/Interrupcao.h"

#include <QCommandLineParser>
#include <QDir>
#include <QSaveFile>

namespace vestra::cli {

const ajuda::Ajuda ajudaDiario{
    "diario",
    "gera a remessa diária de um intervalo de dias",
    "[--ini KOVA.INI] diario --entidade NNN --de DD/MM/AAAA --ate DD/MM/AAAA [--pacote TIPO] [--pasta DIR] "
    "[--arquivos NOME,...] [--sql ARQUIVO]",
    "Grava os arquivos do movimento diário (empenhos e alguns arquivos de planejamento, cadastro e licitação) dos dias "
    "de --de a --ate, como o gerador diário, e salva os logs dos módulos.\n\n"
    "Saída: 0 sem erros de validação, 1 com erros, 2 recusada ou com falha, 130 interrompida.",
    {
        {"--entidade", "NNN", "código local da entidade"},
        {"--de", "DD/MM/AAAA", "primeiro dia"},
        {"--ate", "DD/MM/AAAA", "último dia"},
        {"--pacote", "TIPO", "normal ou reenvio-licitacao", "normal"},
        {"--pasta", "DIR", "pasta de saída no lugar da pasta automática"},
        {"--arquivos", "NOME,...", "gera somente os arquivos nomeados, separados por vírgula"},
        {"--sql", "ARQUIVO", "grava no ARQUIVO o SQL de cada arquivo gerado (diagnóstico)"},
    },
    "vestra-cli --ini demo/KOVA.INI diario --entidade 001 --de 02/01/2017 --ate 06/01/2017",
};


namespace {

// One line per file as it closes, then one per step.
class Observador : public remessa::RunObserver {
public:
    explicit Observador(QTextStream& out) : m_out(out) {}
    void fileClosed(const remessa::FileRow& row) override
    {
        // Name padded to 40, status to 22, line count right-aligned in 9; a negative count is
        // shown blank.
        m_out << row.arquivo.leftJustified(40) << ' ' << remessa::statusText(row.status).leftJustified(22) << ' '
              << (row.linhas >= 0 ? QString::number(row.linhas) : QString()).rightJustified(9) << '\n';
        // Flushed per file so progress appears during a long run.
        m_out.flush();
    }
    // The SQL is only gathered here, and written to the --sql file after the run ends.
    void sqlText(const QString& text) override { m_sql += text; }
    // Messages are held until the end, because whether they go to out or err depends on the final
    // result.
    void message(const remessa::RunMessage& msg) override { m_mensagens.push_back(msg); }
    QString m_sql;
    std::vector<remessa::RunMessage> m_mensagens;

private:
    QTextStream& m_out;
};

} // namespace

int diarioCommand(CliEnv& env)
{
    QCommandLineParser p;
    ajuda::declarar(p, ajudaDiario);
    const QString uso = QStringLiteral(
        "Uso: vestra-cli [--ini CAMINHO] diario --entidade NNN --de DD/MM/AAAA --ate DD/MM/AAAA "
        "[--pacote normal|reenvio-licitacao] [--pasta DIR] [--arquivos NOME,...] [--sql ARQUIVO]\n");
    if (!p.parse(QStringList{QStringLiteral("diario")} + env.args) || !p.positionalArguments().isEmpty()) {
        if (!p.errorText().isEmpty())
            env.err << p.errorText() << "\n";
        env.err << uso;
        return 2;
    }
    daily::PedidoDiario pedido;
    pedido.iniPath = env.iniPath;
    // --entidade is optional; when it is given it must be a positive integer, so "000" or "abc"
    // are refused.
    if (p.isSet("entidade")) {
        bool ok = false;
        pedido.empresa = p.value("entidade").toInt(&ok);
        if (!ok || pedido.empresa <= 0) {
            env.err << "Entidade inválida: " << p.value("entidade") << "\n" << uso;
            return 2;
        }
    }
    // Returns true and leaves `destino` untouched when the option is absent; an impossible date
    // such as "31/02/2017" is invalid and refused.
    auto data = [&](const char* opcao, QDate& destino) {
        if (!p.isSet(QString::fromLatin1(opcao)))
            return true;
        destino = QDate::fromString(p.value(QString::fromLatin1(opcao)), QStringLiteral("dd/MM/yyyy"));
        if (!destino.isValid()) {
            env.err << "Data inválida: " << p.value(QString::fromLatin1(opcao)) << " (use DD/MM/AAAA)\n";
            return false;
        }
        return true;
    };
    if (!data("de", pedido.ini) || !data("ate", pedido.fim))
        return 2;
    // --pacote defaults to "normal", so without it the Normal package is chosen.
    const QString pacote = p.value("pacote");
    if (pacote == QStringLiteral("normal"))
        pedido.pacote = daily::PacoteDiario::Normal;
    else if (pacote == QStringLiteral("reenvio-licitacao"))
        pedido.pacote = daily::PacoteDiario::ReenvioLicitacao;
    else {
        env.err << "Tipo de pacote inválido: " << pacote << "\n" << uso;
        return 2;
    }
    if (p.isSet("arquivos")) {
        QStringList nomes, desconhecidos;
        // Names are trimmed and empty parts skipped, so "a,,b" gives two names; every unknown name
        // is reported together before anything runs.
        for (const QString& n : p.value("arquivos").split(QChar(','), Qt::SkipEmptyParts)) {
            if (daily::layoutsDiarios().find(n.trimmed()))
                nomes << n.trimmed();
            else
                desconhecidos << n.trimmed();
        }
        if (!desconhecidos.isEmpty()) {
            env.err << (desconhecidos.size() == 1 ? "Arquivo desconhecido: " : "Arquivos desconhecidos: ")
                    << desconhecidos.join(QStringLiteral(", ")) << "\n";
            return 2;
        }
        if (nomes.isEmpty()) {
            env.err << "Nenhum arquivo informado em --arquivos.\n" << uso;
            return 2;
        }
        // The request carries the files left out (desmarcados), derived from the names that were
        // chosen.
        pedido.desmarcados = daily::desmarcadosPara(nomes);
    }
    pedido.diagnostico = p.isSet("sql");
    // The INI is checked only after every argument check, so usage errors are reported without
    // opening it.
    if (!checkIni(env))
        return 2;
    pedido.pasta = p.isSet("pasta") ? p.value("pasta") : daily::pastaPadrao(env.iniPath);
    // A blank folder is kept as is; any other becomes absolute with a trailing slash.
    if (!pedido.pasta.trimmed().isEmpty())
        pedido.pasta = QDir(pedido.pasta).absolutePath() + QChar('/');

    Observador obs(env.out);
    const daily::ResumoDiario r = daily::gerarDiario(pedido, obs, db::flagInterrupcao());
    // The SQL file is written through QSaveFile, so it replaces the target only on commit.
    if (pedido.diagnostico) {
        QSaveFile f(p.value("sql"));
        if (f.open(QIODevice::WriteOnly)) {
            f.write(obs.m_sql.toUtf8());
            f.commit();
        }
    }
    for (const daily::ResultadoPasso& passo : r.passos)
        env.out << passo.legenda << " (" << passo.rotina << "): " << daily::textoEstado(passo.estado) << ", " << passo.erros
                << " erro(s) no log\n";
    for (const auto& m : obs.m_mensagens) {
        // Messages go to the error stream when the run was refused or failed, and to the normal
        // output otherwise.
        QTextStream& s = (r.refused || r.failed) ? env.err : env.out;
        s << m.caption << ": " << m.text << "\n";
    }
    if (!r.pasta.isEmpty())
        env.out << "Pasta: " << QDir::toNativeSeparators(r.pasta) << "\n";
    env.out.flush();
    env.err.flush();
    // Refusal or failure is checked before cancellation, so exit code 2 takes precedence over 130.
    if (r.refused || r.failed)
        return 2;
    if (r.cancelled) {
        env.err << "Progresso Cancelado\n";
        env.err.flush();
        return 130;
    }
    return r.errado ? 1 : 0;
}

} // namespace vestra::cli
