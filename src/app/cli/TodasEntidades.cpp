/*
 * Runs a single CLI command once for each entity, rewriting "--entidade todas" into each entity's
 * three-digit code, and gathers one summary row per entity. For gerar, verificar and pacote, the
 * run-history records added during an entity's run replace the exit-code outcome and supply file
 * and error counts. An interruption marks every later entity that has a court code as "Não
 * executada" and makes the call return 130. Otherwise it returns the largest exit code seen.
 */
#include "cli/TodasEntidades.h"

#include "cli/Commands.h"
#include "db/Interrupcao.h"
#include "remessa/Historico.h"
#include "shell/DataModule.h"
#include "shell/ErrorTranslator.h"

#include <QElapsedTimer>

namespace vestra::cli {

namespace {

// The comparison ignores case, so "TODAS" and "Todas" also select every entity.
bool ehTodas(const QString& v) { return v.compare(QStringLiteral("todas"), Qt::CaseInsensitive) == 0; }

// The arguments with the entity named.
QStringList comEntidade(const QStringList& args, int empresa)
{
    // For example, 7 becomes "007". Both "--entidade X" and "--entidade=X" are replaced, and a
    // trailing "--entidade" with no value is copied unchanged.
    const QString codigo = QStringLiteral("%1").arg(empresa, 3, 10, QChar('0'));
    QStringList out;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--entidade") && i + 1 < args.size()) {
            out << args[i] << codigo;
            ++i;
        } else if (args[i].startsWith(QStringLiteral("--entidade="))) {
            out << QStringLiteral("--entidade=") + codigo;
        } else {
            out << args[i];
        }
    }
    return out;
}

// One summary row. arquivos, erros and tempo stay empty when unknown, for example for a skipped
// entity.
struct Linha {
    int empresa = 0;
    QString nome;
    QString resultado;
    QString arquivos, erros, tempo;
};

// This outcome word is used when no history record overrides it. Exit code 2, and any code other
// than 0, 1 and 130, reads as "Recusado ou falhou".
QString resultadoDoCodigo(int rc)
{
    switch (rc) {
    case 0: return QStringLiteral("Sucesso");
    case 1: return QStringLiteral("Com erros");
    case 130: return QStringLiteral("Cancelado");
    default: return QStringLiteral("Recusado ou falhou");
    }
}

// Only these three commands map to a history record type. Any other command gets nullopt and keeps
// the exit-code word.
std::optional<remessa::TipoRegistro> tipoDoComando(const QString& comando)
{
    if (comando == QStringLiteral("gerar"))
        return remessa::TipoRegistro::Gerar;
    if (comando == QStringLiteral("verificar"))
        return remessa::TipoRegistro::Verificar;
    if (comando == QStringLiteral("pacote"))
        return remessa::TipoRegistro::Pacote;
    return std::nullopt;
}

} // namespace

bool pedeTodasEntidades(const QStringList& args)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--entidade") && i + 1 < args.size() && ehTodas(args[i + 1]))
            return true;
        // mid(11) skips the eleven characters of "--entidade=".
        if (args[i].startsWith(QStringLiteral("--entidade=")) && ehTodas(args[i].mid(11)))
            return true;
    }
    return false;
}

int executarTodasEntidades(CliEnv& env, CommandFn fn, const QString& comando)
{
    // --pasta is refused before the INI file is checked or anything is opened.
    for (const QString& a : env.args)
        if (a == QStringLiteral("--pasta") || a.startsWith(QStringLiteral("--pasta="))) {
            env.err << "--pasta não pode ser usada com --entidade todas: cada entidade grava na sua própria pasta.\n";
            return 2;
        }
    if (!checkIni(env))
        return 2;
    std::vector<shell::Entidade> entidades;
    QString historico;
    {
        shell::DataModule dm(env.iniPath);
        entidades = dm.entidades();
        historico = remessa::caminhoHistorico(dm.varLocalServidor(), dm.cliente().mexer.trimmed().left(4));
    }
    const auto tipo = tipoDoComando(comando);
    std::vector<Linha> linhas;
    int pior = 0;
    bool parado = false;
    for (const shell::Entidade& e : entidades) {
        Linha l;
        l.empresa = e.empresa;
        l.nome = e.nome.trimmed();
        // An entity with a blank codaudesp is listed but never run, and it does not count toward
        // pior.
        if (e.codaudesp.trimmed().isEmpty()) {
            l.resultado = QStringLiteral("Ignorada: sem código do TCE");
            linhas.push_back(l);
            continue;
        }
        if (parado || db::interrompido()) {
            parado = true;
            l.resultado = QStringLiteral("Não executada");
            linhas.push_back(l);
            continue;
        }
        env.out << "\n== Entidade " << QStringLiteral("%1").arg(e.empresa, 3, 10, QChar('0')) << " - " << l.nome << " ==\n";
        env.out.flush();
        // The record count before the run lets only records appended afterwards be attributed to
        // this entity.
        const qsizetype antes = remessa::lerHistorico(historico).registros.size();
        // Only the arguments change; the INI path and both streams are shared with the caller.
        CliEnv proprio{env.iniPath, comEntidade(env.args, e.empresa), env.out, env.err};
        QElapsedTimer relogio;
        relogio.start();
        // rc starts at 2, so a FatalError or any other caught exception ends as "Recusado ou
        // falhou". An Interrompido exception becomes 130.
        int rc = 2;
        try {
            rc = fn(proprio);
        } catch (const db::Interrompido&) {
            rc = 130;
        } catch (const shell::FatalError& ex) {
            env.err << ex.caption() << ": " << ex.text() << "\n";
        } catch (const std::exception& ex) {
            const shell::UserMessage m = shell::mensagemUsuario(ex);
            env.err << m.caption << ": " << m.text << "\n";
        }
        env.out.flush();
        env.err.flush();
        l.tempo = QString::number(relogio.elapsed() / 1000.0, 'f', 1) + QStringLiteral(" s");
        l.resultado = resultadoDoCodigo(rc);
        if (tipo) {
            // The entity's own record of this run, when it wrote one.
            const auto registros = remessa::lerHistorico(historico).registros;
            // The start index is clamped to the current size in case the file now holds fewer
            // records. Later matching records overwrite earlier ones, so the last record for this
            // entity and type wins.
            for (size_t i = size_t(std::min<qsizetype>(antes, qsizetype(registros.size()))); i < registros.size(); ++i) {
                const remessa::RegistroHistorico& r = registros[i];
                if (r.empresa != e.empresa || r.tipo != *tipo)
                    continue;
                l.resultado = remessa::palavraDesfecho(r.desfecho);
                // For verificar this is the number of entries in errosPorModulo, which matches the
                // "Módulos" header. For the other commands it is the count of files written.
                l.arquivos = QString::number(r.tipo == remessa::TipoRegistro::Verificar ? r.errosPorModulo.size() : size_t(r.escritos));
                l.erros = QString::number(r.totalErros());
            }
        }
        // The worst code is kept as a maximum: runs ending 0, 1 and 2 give 2, and a 130 outranks
        // them all.
        pior = std::max(pior, rc);
        linhas.push_back(l);
        // The stop is set after this row is stored, so the cancelled entity keeps its "Cancelado"
        // row.
        if (rc == 130 || db::interrompido())
            parado = true;
    }

    env.out << "\nResumo (" << comando << " --entidade todas)\n";
    // The name column is at least 8 wide and names are cut at 50 characters. The result column is
    // at least 9 wide, the width of "Resultado".
    int largNome = 8, largRes = 9;
    for (const Linha& l : linhas) {
        largNome = std::max(largNome, int(std::min<qsizetype>(l.nome.size(), 50)));
        largRes = std::max(largRes, int(l.resultado.size()));
    }
    env.out << "Entidade | " << QStringLiteral("Nome").leftJustified(largNome) << " | " << QStringLiteral("Resultado").leftJustified(largRes)
            << " | " << (comando == QStringLiteral("verificar") ? "Módulos " : "Arquivos") << " |    Erros |    Tempo\n";
    for (const Linha& l : linhas)
        env.out << QStringLiteral("%1").arg(l.empresa, 3, 10, QChar('0')).leftJustified(8) << " | "
                << l.nome.left(50).leftJustified(largNome) << " | " << l.resultado.leftJustified(largRes) << " | "
                << l.arquivos.rightJustified(8) << " | " << l.erros.rightJustified(8) << " | " << l.tempo.rightJustified(8) << "\n";
    env.out.flush();
    // Any stop returns 130 regardless of pior.
    if (parado) {
        env.err << "Progresso Cancelado\n";
        env.err.flush();
        return 130;
    }
    return pior;
}

} // namespace vestra::cli
