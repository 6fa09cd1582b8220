/*
 * Builds a period's delivery package and records each attempt in the generation history. The steps
 * run in a fixed order. First the entity is resolved from the configuration and the period folder
 * is located. Next each module's log copy is read, giving record counts per file. Then every file
 * the kind of remessa writes is checked: interrupted generation, missing file, hash, log records
 * and lines out of layout. Only when no file raised a problem is the zip written to a temporary
 * name and renamed over the package. gerarPacote wraps this with timing and one history record, so
 * the history is appended whether the package was written or not.
 */
#include "remessa/Pacote.h"

#include "db/Win1252.h"
#include "remessa/Conformidade.h"
#include "remessa/FileRegistry.h"
#include "remessa/Layout.h"
#include "remessa/RegistroExecucao.h"
#include "remessa/RemessaFile.h"
#include "remessa/Run.h"
#include "shell/DataModule.h"
#include "shell/ErrorTranslator.h"
#include "validation/LogFile.h"
#include "validation/LogModule.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <cstdio>
#include <map>
#include <zip.h>

namespace vestra::remessa {

namespace {

// Entry name of the manifest inside the zip; adicionar overwrites any entry already under that
// name.
const QString kManifesto = QStringLiteral("MANIFESTO.TXT");

// Returns the lower-case hex SHA-256 of the file's bytes, or an empty string with `*erro` set when
// the file cannot be opened or read; `erro` must not be null.
QString sha256De(const QString& caminho, QString* erro)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        *erro = f.errorString();
        return {};
    }
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&f)) {
        *erro = f.errorString();
        return {};
    }
    return QString::fromLatin1(h.result().toHex());
}

// Adds a buffer or a file to the archive under `nome`, with its time.
bool adicionar(zip_t* z, const QString& nome, zip_source_t* fonte, const QDateTime& quando, QString* erro)
{
    // A null source means the library could not build it (file or buffer), so the archive's own
    // error text is reported.
    if (!fonte) {
        *erro = QString::fromUtf8(zip_strerror(z));
        return false;
    }
    // The library takes ownership of the source only when the add succeeds, which is why the
    // failure branch frees it.
    const zip_int64_t i = zip_file_add(z, nome.toUtf8().constData(), fonte, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (i < 0) {
        zip_source_free(fonte);
        *erro = QString::fromUtf8(zip_strerror(z));
        return false;
    }
    // Entry times are the files' own modification times (the manifest's is the request time), so
    // two packages of unchanged files carry the same times.
    zip_file_set_mtime(z, zip_uint64_t(i), time_t(quando.toSecsSinceEpoch()), 0);
    return true;
}

// The structural problems of one file, as lines of the refusal: the first
// few listed, the rest counted.
QStringList problemasDeEstrutura(const QString& caminho, const QString& arquivo, const Layout& layout)
{
    // An unreadable file yields a single problem line with the system's error text instead of a
    // structural check.
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("%1: %2").arg(arquivo, f.errorString())};
    qint64 total = 0;
    // `total` counts every line out of layout, while `lista` feeds the listed lines; with 25 bad
    // lines, 20 are listed and one more line says "mais 5".
    const auto lista = verificarArquivo(layout, arquivo, f, nullptr, &total);
    constexpr int kListados = 20;
    QStringList out;
    for (size_t i = 0; i < lista.size() && i < size_t(kListados); ++i)
        out << QStringLiteral("%1 (fora do leiaute)").arg(textoProblema(lista[i]));
    if (total > kListados)
        out << QStringLiteral("%1: mais %2 linha(s) fora do leiaute.").arg(arquivo).arg(total - kListados);
    return out;
}

} // namespace

QString nomeRemessa(Remessa remessa)
{
    switch (remessa) {
    case Remessa::Mensal: return QStringLiteral("mensal");
    case Remessa::Abertura: return QStringLiteral("abertura");
    case Remessa::Encerramento: return QStringLiteral("encerramento");
    case Remessa::ReenvioLicitacao: return QStringLiteral("reenvio-licitacao");
    }
    // Reached only for a value outside the enum; callers then get an empty name.
    return {};
}

QString nomePacote(int empresa, const QString& ano, const QString& mes, Remessa remessa)
{
    // Example: empresa 7, ano "2024", mes "03" gives "007_202403.zip"; the closing gives
    // "007_202413.zip"; a procurement resend gives "007_202403_reenvio.zip". The three-argument
    // arg fills %2, %3 and %4 in order.
    const QString periodo = remessa == Remessa::Abertura ? QStringLiteral("00")
        : remessa == Remessa::Encerramento               ? QStringLiteral("13")
                                                         : mes;
    return QStringLiteral("%1_%2%3%4.zip")
        .arg(empresa, 3, 10, QChar('0'))
        .arg(ano, periodo, remessa == Remessa::ReenvioLicitacao ? QStringLiteral("_reenvio") : QString());
}

QString textoManifesto(const std::vector<ArquivoPacote>& arquivos, const QString& entidade, const QString& ano,
                       const QString& periodo, Remessa remessa, const QDateTime& agora)
{
    const QString fmt = QStringLiteral("dd/MM/yyyy HH:mm:ss");
    QStringList l;
    l << QStringLiteral("MANIFESTO DA REMESSA SIM-AM")
      << QStringLiteral("PROGRAMA: Vestra %1").arg(QStringLiteral(VESTRA_VERSION))
      << QStringLiteral("ENTIDADE: %1").arg(entidade)
      << QStringLiteral("EXERCICIO: %1").arg(ano)
      << QStringLiteral("PERIODO: %1").arg(periodo)
      << QStringLiteral("REMESSA: %1").arg(nomeRemessa(remessa))
      << QStringLiteral("PACOTE GERADO EM: %1").arg(agora.toString(fmt))
      << QStringLiteral("ARQUIVOS: %1").arg(arquivos.size())
      << QString()
      << QStringLiteral("ARQUIVO;LINHAS;BYTES;SHA256;GERADO_EM;REGISTROS_LOG");
    // One line per packaged file, in the order of `arquivos`. The columns follow the heading line
    // above; the multi-argument arg fills the hash and the formatted time into %4 and %5.
    for (const ArquivoPacote& a : arquivos)
        l << QStringLiteral("%1;%2;%3;%4;%5;%6")
                 .arg(a.nome)
                 .arg(a.linhas)
                 .arg(a.bytes)
                 .arg(a.sha256, a.geradoEm.toString(fmt))
                 .arg(a.registrosLog);
    // The last line also ends in CR LF.
    return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

namespace {

ResultadoPacote empacotar(const PedidoPacote& pedido)
{
    ResultadoPacote r;
    QString pasta, ano, entidadeTexto, tipo, pastaLogs;
    // Exercise year and work folder are set before the entity lookup so that a refusal for an
    // unknown entity still has them for the history record.
    try {
        shell::DataModule dm(pedido.iniPath);
        ano = dm.cliente().mexer.left(4);
        r.exercicio = ano;
        r.pastaTrabalho = dm.varLocalServidor();
        const shell::Entidade* escolhida = nullptr;
        const auto entidades = dm.entidades();
        // If several entities share the code, the last one in the list is chosen.
        for (const auto& e : entidades)
            if (e.empresa == pedido.empresa)
                escolhida = &e;
        if (!escolhida) {
            r.mensagem = QStringLiteral("Selecione uma Entidade.");
            return r;
        }
        tipo = escolhida->tipo;
        r.idpessoa = escolhida->codaudesp;
        entidadeTexto = QStringLiteral("%1 - %2 (código TCE %3)")
                            .arg(escolhida->empresa, 3, 10, QChar('0'))
                            .arg(escolhida->nome.trimmed(), escolhida->codaudesp);
        // An explicit folder in the request wins over the automatic one built from the work
        // folder, entity, year and month.
        pasta = pedido.pasta.isEmpty() ? pastaAutomatica(dm.varLocalServidor(), pedido.empresa, ano, pedido.mes) : pedido.pasta;
        r.pasta = pasta;
        r.exercicio = ano;
        r.pastaTrabalho = dm.varLocalServidor();
    } catch (const std::exception& e) {
        r.mensagem = shell::mensagemUsuario(e).text;
        return r;
    }
    const QDir dir(pasta);
    if (!dir.exists()) {
        r.mensagem = QStringLiteral("A pasta da remessa não existe: %1").arg(QDir::toNativeSeparators(pasta));
        return r;
    }

    // The logs of the period's own generation (the copies the run kept in
    // the period folder), counted per file: a later check or daily run
    // replaces the module's current log, never these.
    pastaLogs = pastaCopiasLog(pasta, pedido.remessa, pedido.mes);
    // Counts modules (not files) whose log copy is missing, so that soErrosDeLog can compare it
    // with the problem lines.
    qsizetype semLog = 0;
    std::map<validation::LogModule, QHash<QString, int>> registros;
    const QStringList nomes = arquivosGerados(pedido.remessa, tipo, LayoutRegistry::instance());
    for (const QString& nome : nomes) {
        const FileInfo* info = FileRegistry::instance().find(nome);
        if (registros.count(info->module))
            continue;
        QHash<QString, int>& porArquivo = registros[info->module];
        const QString log = validation::logFilePath(pastaLogs, info->module);
        if (!QFileInfo::exists(log)) {
            // Files without the log of their generation: whether the court
            // would accept them is unknown.
            if (!pedido.mesmoComErros)
                ++semLog, r.problemas << QStringLiteral("Módulo %1: log de erros da geração do período não encontrado (%2); gere o período novamente.")
                                          .arg(validation::logModuleInfo(info->module).code, QDir::toNativeSeparators(log));
            continue;
        }
        try {
            // Records are counted by the file name each record carries, which is then looked up
            // without the ".txt" extension.
            for (const validation::LogRecord& rec : validation::loadLogFile(log))
                ++porArquivo[rec.ARQUIVO];
        } catch (const std::exception& e) {
            // An unreadable log always refuses the package, whatever `mesmoComErros` says.
            r.problemas << QStringLiteral("Log de erros ilegível: %1").arg(QDir::toNativeSeparators(log));
        }
    }

    qsizetype comErros = 0;
    for (const QString& nome : nomes) {
        const QString arquivo = nome + QStringLiteral(".txt");
        const QString caminho = dir.filePath(arquivo);
        if (QFileInfo::exists(dir.filePath(QStringLiteral(".") + arquivo + QStringLiteral(".parcial")))) {
            r.problemas << QStringLiteral("%1: geração interrompida (arquivo temporário na pasta); gere o arquivo novamente.").arg(arquivo);
            continue;
        }
        const QFileInfo fi(caminho);
        if (!fi.isFile()) {
            r.problemas << QStringLiteral("%1: arquivo não gerado.").arg(arquivo);
            continue;
        }
        ArquivoPacote a;
        a.nome = arquivo;
        a.bytes = fi.size();
        a.linhas = quantaslin(caminho);
        a.geradoEm = fi.lastModified();
        // value() gives 0 for a file with no records in its module's log.
        a.registrosLog = registros[FileRegistry::instance().find(nome)->module].value(nome);
        QString erro;
        a.sha256 = sha256De(caminho, &erro);
        if (!erro.isEmpty()) {
            r.problemas << QStringLiteral("%1: %2").arg(arquivo, erro);
            continue;
        }
        // With `mesmoComErros` the file is packaged anyway and its count still goes into the
        // manifest.
        if (a.registrosLog > 0 && !pedido.mesmoComErros)
            ++comErros, r.problemas << QStringLiteral("%1: %2 registro(s) no log de erros.").arg(arquivo).arg(a.registrosLog);
        // A line out of its layout is rejected by the court outright: no
        // option lets it through.
        if (const Layout* layout = LayoutRegistry::instance().find(nome))
            r.problemas << problemasDeEstrutura(caminho, arquivo, *layout);
        // A file with structural problems is still pushed; the non-empty problem list stops the
        // package below.
        r.arquivos.push_back(a);
    }
    if (!r.problemas.isEmpty()) {
        // True only when every problem line is a log-record or missing-log line. Example: two
        // files with records and one module without a log give 3 of 3, so true; add a missing file
        // and it is 3 of 4, so false.
        r.soErrosDeLog = comErros + semLog == r.problemas.size();
        r.mensagem = QStringLiteral("Pacote não gerado:\n") + r.problemas.join(u'\n');
        return r;
    }

    // Written beside the period folder under a temporary name; renamed over
    // the previous package only when complete.
    QDir acima(dir);
    acima.cdUp();
    const QString destino = acima.filePath(nomePacote(pedido.empresa, ano, pedido.mes, pedido.remessa));
    const QString temporario = destino + QStringLiteral(".parcial");
    // A temporary left by an earlier failed run of the same package is discarded first.
    QFile::remove(temporario);
    // A run killed while the archive library was writing leaves that
    // library's own temporary beside ours ("<package>.parcial.XXXXXX"): the
    // next run of the same package removes it.
    for (const QString& resto : acima.entryList({QFileInfo(temporario).fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden))
        acima.remove(resto);
    // Same period rule as nomePacote, written into the manifest.
    const QString periodo = pedido.remessa == Remessa::Abertura ? QStringLiteral("00")
        : pedido.remessa == Remessa::Encerramento               ? QStringLiteral("13")
                                                                : pedido.mes;
    // The manifest is built from the accepted files only (any problem returned earlier) and stored
    // as Windows-1252 bytes.
    const QByteArray manifesto = win1252::encode(textoManifesto(r.arquivos, entidadeTexto, ano, periodo, pedido.remessa, pedido.agora));
    // Every write failure removes the temporary and empties the file list, so the history records
    // no selected files. The message prefix is what gerarPacote uses to tell a failed write from a
    // refusal, so both must keep the same text.
    auto falha = [&](const QString& porque) {
        QFile::remove(temporario);
        r.arquivos.clear();
        r.mensagem = QStringLiteral("Não foi possível gravar o pacote %1: %2").arg(QDir::toNativeSeparators(destino), porque);
        return r;
    };
    int codigo = 0;
    // ZIP_TRUNCATE starts from an empty archive even if a file of that name survived the removal
    // above.
    zip_t* z = zip_open(QFile::encodeName(temporario).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codigo);
    if (!z) {
        zip_error_t e;
        zip_error_init_with_code(&e, codigo);
        const QString t = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        return falha(t);
    }
    QString erro;
    bool ok = true;
    for (const ArquivoPacote& a : r.arquivos) {
        // Offset 0 and length -1 take the whole file; the bytes are read when the archive is
        // closed, so the files must stay in place until then.
        zip_source_t* fonte = zip_source_file(z, QFile::encodeName(dir.filePath(a.nome)).constData(), 0, -1);
        if (!adicionar(z, a.nome, fonte, a.geradoEm, &erro)) {
            ok = false;
            break;
        }
    }
    // The buffer source does not free `manifesto`, which stays alive until zip_close below.
    if (ok)
        ok = adicionar(z, kManifesto, zip_source_buffer(z, manifesto.constData(), zip_uint64_t(manifesto.size()), 0),
                       pedido.agora, &erro);
    if (!ok) {
        zip_discard(z);
        return falha(erro);
    }
    // zip_close is where the archive is actually written; on failure the handle stays open and
    // must be discarded.
    if (zip_close(z) != 0) {
        erro = QString::fromUtf8(zip_strerror(z));
        zip_discard(z);
        return falha(erro);
    }
    // The previous package is replaced only by a complete archive.
    if (std::rename(QFile::encodeName(temporario).constData(), QFile::encodeName(destino).constData()) != 0)
        return falha(QStringLiteral("não foi possível renomear o arquivo temporário."));
    r.ok = true;
    r.caminhoZip = destino;
    r.mensagem = QStringLiteral("Pacote gerado: %1 (%2 arquivo(s)).").arg(QDir::toNativeSeparators(destino)).arg(r.arquivos.size());
    return r;
}

} // namespace

ResultadoPacote gerarPacote(const PedidoPacote& pedido)
{
    // The duration covers the packaging itself, both the refused and the written cases.
    QElapsedTimer relogio;
    relogio.start();
    ResultadoPacote r = empacotar(pedido);
    RegistroHistorico h = RegistroHistorico::novo(TipoRegistro::Pacote, pedido.agora, pedido.empresa);
    h.idpessoa = r.idpessoa;
    h.remessa = nomeRemessa(pedido.remessa);
    h.periodo = periodoDe(pedido.remessa, pedido.mes);
    // After a refusal or failed write the list may be partial or empty, so these counts reflect
    // only files accepted before the stop.
    h.selecionados = int(r.arquivos.size());
    for (const ArquivoPacote& a : r.arquivos) {
        h.linhas += a.linhas;
        if (a.registrosLog > 0) {
            // Drops ".txt" to get the layout name, which keys both the per-file counts and the
            // module lookup.
            const QString layout = a.nome.chopped(4);
            h.errosPorArquivo[layout] = a.registrosLog;
            if (const FileInfo* f = FileRegistry::instance().find(layout))
                h.errosPorModulo[validation::logModuleInfo(f->module).code] += a.registrosLog;
        }
    }
    // Failed write versus refusal is told apart by the message prefix set in the falha lambda of
    // empacotar.
    h.desfecho = r.ok ? (h.errosPorArquivo.empty() ? Desfecho::Sucesso : Desfecho::ComErros)
                      : (r.mensagem.startsWith(QStringLiteral("Não foi possível gravar o pacote")) ? Desfecho::Falhou : Desfecho::Recusado);
    if (r.ok) {
        h.escritos = h.selecionados;
        h.pacote = r.caminhoZip;
        QString erro;
        // The hash is of the zip just written; an error reading it leaves the field empty without
        // changing the result.
        h.sha256 = sha256De(r.caminhoZip, &erro);
    } else {
        h.mensagem = r.mensagem;
    }
    h.duracaoMs = relogio.elapsed();
    h.pasta = r.pasta;
    // A failure to append the history does not undo the package; its text is added to the message.
    const QString erro = anexarNoHistorico(pedido.iniPath, r.pastaTrabalho, r.exercicio, h);
    if (!erro.isEmpty())
        r.mensagem += QStringLiteral("\n") + erro;
    return r;
}

} // namespace vestra::remessa
