/*
 * Runs the chronological sequence update for one entity and month. The arguments become a
 * sequences::Pedido, executar carries it out, and CliObserver turns its callbacks into one line
 * per option. When stderr is a terminal, a live progress line is also drawn on the error output.
 * The exit code is 130 when executar reports an interruption, 2 on a usage mistake, a refusal or
 * any error, and 0 otherwise.
 */
#include "cli/SequenciasCommand.h"

#include "cli/Commands.h"
#include "sequences/Sequencias.h"
#include "shell/DataModule.h"

#include <QCommandLineParser>
#include <QElapsedTimer>

#include <cstdio>
#include <unistd.h>

namespace vestra::cli {

const ajuda::Ajuda ajudaSequencias{
    "sequencias",
    "atualiza as sequências cronológicas de um mês",
    "[--ini KOVA.INI] sequencias --entidade NNN --mes MM [--remessa TIPO] (--opcoes NOME,... | --todas)",
    "Numera em ordem cronológica os eventos do mês, continuando do último número guardado para os meses anteriores, e "
    "refaz as tabelas de eventos que os arquivos de contabilidade, tesouraria e planejamento leem. Faça isso antes de "
    "gerar a remessa do mês. Cada opção é gravada inteira ou não é gravada; um mês coberto pela trava é recusado.\n\n"
    "Os nomes das opções são os das caixas da janela de atualização de sequências; chamado sem --opcoes nem --todas, "
    "o comando mostra a lista.",
    {
        {"--entidade", "NNN", "código local da entidade (obrigatório)"},
        {"--mes", "MM", "mês de referência, de 01 a 12"},
        {"--remessa", "TIPO", "mensal, abertura ou encerramento", "mensal"},
        {"--opcoes", "NOME,...", "opções a executar, separadas por vírgula"},
        {"--todas", nullptr, "executa todas as opções"},
        {"--por-evento-autocommit", nullptr, "", nullptr, true},
    },
    "vestra-cli --ini demo/KOVA.INI sequencias --entidade 001 --mes 01 --todas",
};


namespace {

using namespace vestra::sequences;

// One line per option as it ends; a live progress line on a terminal.
class CliObserver : public SequenciasObserver {
public:
    // live decides whether progress is drawn at all; in that mode the progress line is repeatedly
    // overwritten with terminal control codes.
    CliObserver(QTextStream& out, QTextStream& err, bool live) : m_out(out), m_err(err), m_live(live) {}

    // The option's caption is kept so that each progress line names the option it belongs to.
    void opcaoIniciada(const OpcaoInfo& o) override { m_atual = o.legenda; }
    void progresso(qint64 feitos, qint64 total) override
    {
        if (!m_live)
            return;
        // "\r" returns to the start of the line and "\033[K" erases it, so each update overwrites
        // the previous one instead of piling up.
        m_err << "\r\033[K" << m_atual << " " << feitos << "/" << total;
        m_err.flush();
        m_mostrado = true;
    }
    void opcaoConcluida(const ResultadoOpcao& r) override
    {
        // Any progress text on screen is erased first, so the result line never lands after a
        // half-drawn counter.
        limpar();
        // Names are padded to 16 columns so the results line up.
        const QString nome = info(r.opcao).nome().leftJustified(16);
        switch (r.status) {
        case StatusOpcao::Numerada:
            if (!r.reconstruidas.empty()) {
                // Movement tables without a sequence of their own: say what was rebuilt.
                QStringList partes;
                for (const auto& [tabela, linhas] : r.reconstruidas)
                    partes << QStringLiteral("%1 linha(s) em %2").arg(linhas).arg(tabela);
                m_out << nome << " reconstruído: " << partes.join(QStringLiteral(", ")) << "\n";
            } else {
                m_out << nome << " " << r.eventos << " eventos numerados, última sequência " << r.ultimo << "\n";
            }
            // When records from later months were deleted, a follow-up line tells the user that
            // those months must be run again.
            if (r.posteriores > 0)
                m_out << nome << " " << r.posteriores << " registro(s) de meses posteriores apagado(s): execute esses meses novamente\n";
            break;
        case StatusOpcao::NaoImplementada:
            m_out << nome << " não implementado\n";
            break;
        case StatusOpcao::SemRotina:
            m_out << nome << " sem rotina\n";
            break;
        case StatusOpcao::Lacuna:
        // A gap is reported the same way as a refusal.
        case StatusOpcao::Recusada:
            // With the refusal's message, on the error output.
            m_err << nome << " recusado\n";
            m_err.flush();
            break;
        case StatusOpcao::Falha:
            m_out << nome << " falhou; nada gravado\n";
            break;
        }
        m_out.flush();
    }
    // Informational messages go to standard output, and all other messages go to the error output.
    // Either way the progress line is cleared first.
    void mensagem(const Mensagem& m) override
    {
        limpar();
        QTextStream& s = m.icone == Mensagem::Icone::Informacao ? m_out : m_err;
        s << m.titulo << ": " << m.texto << "\n";
        s.flush();
    }

private:
    // Erases only when a progress line was actually drawn. It then resets the flag, so further
    // calls do nothing until progress is shown again.
    void limpar()
    {
        if (m_live && m_mostrado) {
            m_err << "\r\033[K";
            m_err.flush();
            m_mostrado = false;
        }
    }
    QTextStream& m_out;
    QTextStream& m_err;
    bool m_live;
    // True while a progress line is on screen and not yet erased.
    bool m_mostrado = false;
    QString m_atual;
};

} // namespace

int sequenciasCommand(CliEnv& env)
{
    QCommandLineParser p;
    ajuda::declarar(p, ajudaSequencias);
    // Benchmark only: every event written by a statement prepared and committed on its own.
    QCommandLineOption porEvento(QStringLiteral("por-evento-autocommit"));
    porEvento.setFlags(QCommandLineOption::HiddenFromHelp);
    const QString usage = QStringLiteral(
        "Uso: vestra-cli [--ini CAMINHO] sequencias --entidade NNN --mes MM [--remessa mensal|abertura|encerramento] "
        "(--opcoes NOME,NOME... | --todas)\nOpções: ");
    // The option names are gathered once for the usage text, which ends with the full
    // comma-separated list.
    QStringList nomes;
    for (const auto& o : opcoes())
        nomes << o.nome();
    // Prints the given text, if any, then the usage and the option names, and always yields exit
    // 2.
    auto erroUso = [&](const QString& texto) {
        if (!texto.isEmpty())
            env.err << texto << "\n";
        env.err << usage << nomes.join(QChar(',')) << "\n";
        return 2;
    };
    if (!p.parse(QStringList{QStringLiteral("sequencias")} + env.args))
        return erroUso(p.errorText());
    if (!p.positionalArguments().isEmpty() || !p.isSet("entidade"))
        return erroUso(QString());

    Pedido pedido;
    const QString tipo = p.value("remessa");
    // Only these three remessas are accepted. Any other text, including the reenvio-licitacao type
    // that pacote knows, is refused.
    if (tipo == QStringLiteral("mensal"))
        pedido.remessa = Remessa::Mensal;
    else if (tipo == QStringLiteral("abertura"))
        pedido.remessa = Remessa::Abertura;
    else if (tipo == QStringLiteral("encerramento"))
        pedido.remessa = Remessa::Encerramento;
    else
        return erroUso(QStringLiteral("Tipo de remessa inválido: ") + tipo);

    bool ok = false;
    pedido.empresa = p.value("entidade").toInt(&ok);
    if (!ok || pedido.empresa <= 0)
        return erroUso(QStringLiteral("Entidade inválida."));
    // Only the monthly remessa reads --mes. Opening and closing leave pedido.mes as
    // default-constructed.
    if (pedido.remessa == Remessa::Mensal) {
        const int mes = p.value("mes").toInt(&ok);
        if (!p.isSet("mes") || !ok || mes < 1 || mes > 12)
            return erroUso(QStringLiteral("Mês inválido."));
        pedido.mes = QStringLiteral("%1").arg(mes, 2, 10, QChar('0'));
    }
    if (p.isSet("todas") && p.isSet("opcoes"))
        return erroUso(QStringLiteral("Use --opcoes ou --todas, não ambos."));
    // --todas selects every option id from opcoes() and is refused for opening and closing.
    if (p.isSet("todas")) {
        // "Todos" is only offered for the monthly remessa.
        if (pedido.remessa != Remessa::Mensal)
            return erroUso(QStringLiteral("--todas só vale para a remessa mensal."));
        for (const auto& o : opcoes())
            pedido.selecionadas.insert(o.id);
    } else if (p.isSet("opcoes")) {
        // Names are matched by opcaoPorNome, and one unknown name refuses the whole request. A
        // value made only of commas leaves nothing selected, which is also refused.
        for (const QString& n : p.value("opcoes").split(QChar(','), Qt::SkipEmptyParts)) {
            const OpcaoInfo* o = opcaoPorNome(n);
            if (!o)
                return erroUso(QStringLiteral("Opção desconhecida: ") + n.trimmed());
            pedido.selecionadas.insert(o->id);
        }
        if (pedido.selecionadas.empty())
            return erroUso(QStringLiteral("Nenhuma opção informada em --opcoes."));
    } else if (pedido.remessa != Remessa::Mensal) {
        // The opening and closing remessas check the accounting diary.
        pedido.selecionadas.insert(Opcao::Diario);
    }
    pedido.porEventoAutocommit = p.isSet(porEvento);
    if (!checkIni(env))
        return 2;

    shell::DataModule dm(env.iniPath);
    // Progress is drawn live only when stderr is a terminal, so redirected output gets no control
    // codes.
    CliObserver obs(env.out, env.err, isatty(fileno(stderr)));
    QElapsedTimer relogio;
    relogio.start();
    const Resumo r = executar(dm, pedido, obs);
    if (r.interrompido) {
        env.out.flush();
        env.err << "Progresso Cancelado\n";
        env.err.flush();
        // 130 follows the shell convention for a Ctrl+C interruption. Output is flushed first so
        // that the lines for options already finished are not lost.
        return 130;
    }
    if (!r.recusado)
        env.out << "Mês " << r.mes << " em " << QString::number(relogio.elapsed() / 1000.0, 'f', 2) << " s\n";
    env.out.flush();
    env.err.flush();
    // Any refusal or a non-zero error count makes the exit 2, even when other options were
    // written.
    return r.recusado || r.Erros != 0 ? 2 : 0;
}

} // namespace vestra::cli
