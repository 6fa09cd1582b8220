/*
 * Runs the command-line "log" command: it parses and checks the options, loads the chosen module's
 * log file from the folder, and prints the records (or their summary) to `out` as text, CSV or
 * JSON. When `--pdf` is given it also builds a LogReport with the client header and writes it as a
 * PDF. If no GUI application object exists, it creates a temporary one for the export. Errors and
 * warnings go to `err`, and the exit code is 0 or 2.
 */
#include "report/LogView.h"
#include "validation/LogExport.h"
#include "validation/LogFile.h"
#include "validation/LogModule.h"
#include "validation/LogResumo.h"
#include <QFileInfo>
#include <QGuiApplication>
#include <exception>
#include <memory>
#include <optional>

namespace vestra::report {

using namespace vestra::validation;

QString logViewUsage()
{
    return QStringLiteral(
        "Uso: vestra-cli log --modulo CAD|PLA|CON|LIC|TES|PAT|OBR|CTR|INT|FOL|TRB "
        "[--entidade NNN --mes MM [--pasta DIR]] [--formato texto|csv|json] [--resumo] [--pdf ARQUIVO]\n"
        "  --entidade e --mes: os logs da geração daquele período (00 = abertura, 13 = encerramento), guardados na pasta dele\n");
}

namespace {

// Parsed command line; `module` points into the module table and is set only when parse succeeds.
struct Options {
    const LogModuleInfo* module = nullptr;
    QString formato = QStringLiteral("texto");
    // Tells an explicit `--formato` apart from the default, which decides whether a PDF run also
    // prints the log.
    bool formatoGiven = false;
    bool resumo = false;
    QString pdf;
};

// Accepts "--opt value" and "--opt=value"; anything else is refused.
std::optional<Options> parse(const QStringList& args, QString& problem)
{
    Options o;
    QString modulo;
    bool moduloGiven = false, pdfGiven = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        QString name = args.at(i), value;
        bool inlineValue = false;
        // Splits "--formato=csv" into name "--formato" and value "csv"; eq > 0 keeps an argument
        // like "=x" whole.
        if (const qsizetype eq = name.indexOf(u'='); name.startsWith(QStringLiteral("--")) && eq > 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
            inlineValue = true;
        }
        // "--resumo=x" skips this branch and is then refused as an unknown option.
        if (name == u"--resumo" && !inlineValue) {
            if (o.resumo) {
                problem = QStringLiteral("Opção repetida: %1").arg(name);
                return std::nullopt;
            }
            o.resumo = true;
            continue;
        }
        if (name != u"--modulo" && name != u"--formato" && name != u"--pdf") {
            problem = QStringLiteral("Opção desconhecida: %1").arg(args.at(i));
            return std::nullopt;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                problem = QStringLiteral("Falta o valor de %1").arg(name);
                return std::nullopt;
            }
            value = args.at(++i);
        }
        // Binds to the "given" flag of this option, so one check catches a repeat in either
        // spelling, e.g. "--pdf a.pdf --pdf=b.pdf".
        bool& given = name == u"--modulo" ? moduloGiven : name == u"--formato" ? o.formatoGiven : pdfGiven;
        if (given) {
            problem = QStringLiteral("Opção repetida: %1").arg(name);
            return std::nullopt;
        }
        given = true;
        if (name == u"--modulo")
            modulo = value;
        else if (name == u"--formato")
            o.formato = value.toLower();
        else
            o.pdf = value;
    }
    if (!moduloGiven) {
        problem = QStringLiteral("Informe o módulo com --modulo.");
        return std::nullopt;
    }
    o.module = findLogModule(modulo);
    if (!o.module) {
        problem = QStringLiteral("Módulo desconhecido: %1").arg(modulo);
        return std::nullopt;
    }
    // Runs after the loop, so a bad format is reported only once the module is known; the value
    // was already lowercased, so "CSV" passes.
    if (o.formato != u"texto" && o.formato != u"csv" && o.formato != u"json") {
        problem = QStringLiteral("Formato desconhecido: %1").arg(o.formato);
        return std::nullopt;
    }
    if (pdfGiven && o.pdf.trimmed().isEmpty()) {
        problem = QStringLiteral("Informe o nome do arquivo PDF.");
        return std::nullopt;
    }
    return o;
}

} // namespace

int runLogView(const QStringList& args, const QString& folder, const ClientHeaderSource& client,
               QTextStream& out, QTextStream& err)
{
    QString problem;
    const std::optional<Options> options = parse(args, problem);
    if (!options) {
        err << problem << '\n' << logViewUsage();
        err.flush();
        return 2;
    }

    const QString path = logFilePath(folder, options->module->module);
    if (!QFileInfo::exists(path)) {
        err << logNaoEncontradoMensagem() << '\n';
        err.flush();
        return 2;
    }
    std::vector<LogRecord> records;
    try {
        records = loadLogFile(path);
    } catch (const LogFileError& e) {
        err << e.message() << '\n';
        err.flush();
        return 2;
    }

    if (records.empty()) {
        // The message goes to `out` only for text; with CSV or JSON it goes to `err`, so standard
        // output holds only the empty, parseable result.
        const QString message = semErrosMensagem() + u'\n' + options->module->phrase + u'\n';
        // Scripts asking for CSV or JSON still get a well-formed, empty result.
        if (options->formato == u"csv")
            out << logToCsv(records);
        else if (options->formato == u"json")
            out << QString::fromUtf8(logToJson(records));
        (options->formato == u"texto" ? out : err) << message;
        out.flush();
        err.flush();
        return 0;
    }

    // A PDF run prints nothing to `out` unless `--formato` was also given; without `--pdf` the log
    // is always printed.
    const bool printLog = options->pdf.isEmpty() || options->formatoGiven;
    if (printLog && options->resumo) {
        // The summary in place of the records: what to fix first, by rule.
        const std::vector<ItemResumo> itens = resumirLog(records);
        if (options->formato == u"csv")
            out << resumoEmCsv(itens);
        else if (options->formato == u"json")
            out << QString::fromUtf8(resumoEmJson(itens));
        else
            out << resumoEmTexto(itens);
        out.flush();
    } else if (printLog) {
        if (options->formato == u"csv")
            out << logToCsv(records);
        else if (options->formato == u"json")
            out << QString::fromUtf8(logToJson(records));
        else
            out << logToText(records);
        out.flush();
    }
    if (options->pdf.isEmpty())
        return 0;

    // Without a client source, or when it fails, the header stays empty and the report is printed
    // without client data or logo.
    LogReportHeader header;
    if (client) {
        QString warning;
        try {
            header = client(&warning);
        } catch (const std::exception& e) {
            warning = QString::fromLocal8Bit(e.what());
        }
        if (!warning.isEmpty())
            err << QStringLiteral("Aviso: dados do cliente não lidos (%1); o relatório sai sem logotipo.").arg(warning)
                << '\n';
    }

    // The report measures text with the GUI font machinery; a program started
    // without any application object gets one for the duration of the export.
    std::unique_ptr<QGuiApplication> ownApp;
    // Static, because the application object keeps the argc and argv it receives and these must
    // outlive it.
    static int argc = 1;
    static char arg0[] = "vestra-cli";
    static char* argv[] = {arg0, nullptr};
    if (!QCoreApplication::instance()) {
        // Uses the offscreen platform so no display is needed, unless the caller has already
        // chosen a platform.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        ownApp = std::make_unique<QGuiApplication>(argc, argv);
    }
    // An existing non-GUI application object cannot be replaced, so in that case no PDF is
    // possible.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        err << QStringLiteral("Não foi possível gerar o PDF: o programa foi iniciado sem suporte a impressão.") << '\n';
        err.flush();
        return 2;
    }
    QString error;
    // Declared after `ownApp`, so the report is destroyed before the temporary application object.
    // The records are moved because nothing reads them afterwards.
    const LogReport report(std::move(records), header, QDateTime::currentDateTime(), /*resumo*/ true);
    if (!report.exportPdf(options->pdf, &error)) {
        err << error << '\n';
        err.flush();
        return 2;
    }
    err.flush();
    return 0;
}

} // namespace vestra::report
