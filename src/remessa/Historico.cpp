/*
 * Turns generation-history records into one-line compact JSON and back, appends them to the yearly
 * JSON Lines file and reads that file back whole. The kTipos and kDesfechos tables are the single
 * mapping between the enums and their stored names: the writers (textoTipo, textoDesfecho,
 * palavraDesfecho) and the parser registroDeJson all go through them, so a name changed there
 * changes both what is written and what is accepted. anexarHistorico serializes with
 * registroEmJson and appends one line. lerHistorico splits the file at line ends and parses each
 * piece, collecting unreadable lines as problems instead of failing.
 */
#include "remessa/Historico.h"

#include "remessa/Layout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>
#endif

namespace vestra::remessa {

namespace {

// Millisecond timestamp without a zone; the reader parses with the same pattern, and a "quando"
// that does not match rejects the whole line.
const QString kDataHora = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");
const QString kData = QStringLiteral("yyyy-MM-dd");

struct NomeTipo {
    TipoRegistro tipo;
    const char* nome;
};
// These names are what the file stores; registroDeJson rejects a line whose "tipo" is not one of
// them, so renaming one makes older lines unreadable.
const NomeTipo kTipos[] = {{TipoRegistro::Gerar, "gerar"},
                           {TipoRegistro::Diario, "diario"},
                           {TipoRegistro::Verificar, "verificar"},
                           {TipoRegistro::Pacote, "pacote"}};

struct NomeDesfecho {
    Desfecho desfecho;
    const char* nome;
    const char* palavra;
};
// nome is the stored form, palavra the form shown to the user.
const NomeDesfecho kDesfechos[] = {{Desfecho::Sucesso, "sucesso", "Sucesso"},
                                   {Desfecho::ComErros, "com-erros", "Com erros"},
                                   {Desfecho::Recusado, "recusado", "Recusado"},
                                   {Desfecho::Falhou, "falhou", "Falhou"},
                                   {Desfecho::Cancelado, "cancelado", "Cancelado"}};

// An empty map gives an empty JSON object, which the reader accepts.
QJsonObject contagens(const std::map<QString, int>& m)
{
    QJsonObject o;
    for (const auto& [k, v] : m)
        o.insert(k, v);
    return o;
}

// An absent key is accepted and leaves destino unchanged; a value that is not an object, or any
// entry that is not a number, rejects the line. Entries read before a bad one stay in destino, but
// the caller drops that record.
bool lerContagens(const QJsonValue& v, std::map<QString, int>& destino)
{
    if (v.isUndefined())
        return true;
    if (!v.isObject())
        return false;
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!it.value().isDouble())
            return false;
        destino[it.key()] = it.value().toInt();
    }
    return true;
}

// The record of one line, or false when the line is not one of ours.
bool registroDeJson(const QByteArray& linha, RegistroHistorico& r)
{
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(linha, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonObject o = doc.object();
    // quando is the one required timestamp: an unparsable or missing one rejects the line.
    r.quando = QDateTime::fromString(o.value(QStringLiteral("quando")).toString(), kDataHora);
    if (!r.quando.isValid())
        return false;
    // Both names must match a table entry and "entidade" must be a number; anything else rejects
    // the line.
    bool tipoOk = false, desfechoOk = false;
    const QString tipo = o.value(QStringLiteral("tipo")).toString();
    for (const NomeTipo& t : kTipos)
        if (tipo == QLatin1String(t.nome))
            r.tipo = t.tipo, tipoOk = true;
    const QString desfecho = o.value(QStringLiteral("desfecho")).toString();
    for (const NomeDesfecho& d : kDesfechos)
        if (desfecho == QLatin1String(d.nome))
            r.desfecho = d.desfecho, desfechoOk = true;
    if (!tipoOk || !desfechoOk || !o.value(QStringLiteral("entidade")).isDouble())
        return false;
    // The remaining fields are optional: a missing string reads as empty, a missing number as 0
    // and a missing date as an invalid QDate, matching what registroEmJson leaves out.
    r.usuario = o.value(QStringLiteral("usuario")).toString();
    r.versao = o.value(QStringLiteral("versao")).toString();
    r.empresa = o.value(QStringLiteral("entidade")).toInt();
    r.idpessoa = o.value(QStringLiteral("idpessoa")).toString();
    r.remessa = o.value(QStringLiteral("remessa")).toString();
    r.periodo = o.value(QStringLiteral("periodo")).toString();
    r.de = QDate::fromString(o.value(QStringLiteral("de")).toString(), kData);
    r.ate = QDate::fromString(o.value(QStringLiteral("ate")).toString(), kData);
    r.selecionados = o.value(QStringLiteral("selecionados")).toInt();
    r.escritos = o.value(QStringLiteral("escritos")).toInt();
    // Stored as JSON numbers (doubles) by the writer, so they are read as doubles and cast back.
    r.linhas = qint64(o.value(QStringLiteral("linhas")).toDouble());
    r.duracaoMs = qint64(o.value(QStringLiteral("duracaoMs")).toDouble());
    r.pasta = o.value(QStringLiteral("pasta")).toString();
    r.pacote = o.value(QStringLiteral("pacote")).toString();
    r.sha256 = o.value(QStringLiteral("sha256")).toString();
    r.mensagem = o.value(QStringLiteral("mensagem")).toString();
    // The record counts only when both error maps are well-formed.
    return lerContagens(o.value(QStringLiteral("errosPorModulo")), r.errosPorModulo)
        && lerContagens(o.value(QStringLiteral("errosPorArquivo")), r.errosPorArquivo);
}

} // namespace

// Returns an empty string for a value the table lacks, which the reader would then reject.
QString textoTipo(TipoRegistro t)
{
    for (const NomeTipo& n : kTipos)
        if (n.tipo == t)
            return QString::fromLatin1(n.nome);
    return {};
}

QString textoDesfecho(Desfecho d)
{
    for (const NomeDesfecho& n : kDesfechos)
        if (n.desfecho == d)
            return QString::fromLatin1(n.nome);
    return {};
}

QString palavraDesfecho(Desfecho d)
{
    for (const NomeDesfecho& n : kDesfechos)
        if (n.desfecho == d)
            return QString::fromLatin1(n.palavra);
    return {};
}

// Sums only the per-module counts; errosPorArquivo is not added.
int RegistroHistorico::totalErros() const
{
    int total = 0;
    for (const auto& [modulo, n] : errosPorModulo)
        total += n;
    return total;
}

// Only the first four characters of ano name the file, so any text starting with the year picks
// the same file.
QString caminhoHistorico(const QString& pastaTrabalho, const QString& ano)
{
    return QDir(pastaTrabalho).filePath(QStringLiteral("historico_%1.jsonl").arg(ano.left(4)));
}

// Fields not set here keep their defaults, such as versao from the build and desfecho Sucesso.
RegistroHistorico RegistroHistorico::novo(TipoRegistro tipo, const QDateTime& quando, int empresa)
{
    RegistroHistorico r;
    r.tipo = tipo;
    r.quando = quando;
    r.usuario = usuarioSistema();
    r.empresa = empresa;
    return r;
}

QString usuarioSistema()
{
    // Checked in this order, the first non-empty value wins; on Unix the password database is the
    // last resort, otherwise the result is empty.
    for (const char* var : {"USER", "USERNAME", "LOGNAME"}) {
        const QString v = qEnvironmentVariable(var);
        if (!v.isEmpty())
            return v;
    }
#ifdef Q_OS_UNIX
    if (const passwd* pw = getpwuid(getuid()))
        return QString::fromLocal8Bit(pw->pw_name);
#endif
    return {};
}

// de and ate are written only when valid; pacote, sha256 and mensagem only when non-empty. Compact
// output escapes newlines inside strings, so the record stays on one line.
QByteArray registroEmJson(const RegistroHistorico& r)
{
    QJsonObject o;
    o.insert(QStringLiteral("quando"), r.quando.toString(kDataHora));
    o.insert(QStringLiteral("usuario"), r.usuario);
    o.insert(QStringLiteral("versao"), r.versao);
    o.insert(QStringLiteral("entidade"), r.empresa);
    o.insert(QStringLiteral("idpessoa"), r.idpessoa);
    o.insert(QStringLiteral("tipo"), textoTipo(r.tipo));
    o.insert(QStringLiteral("remessa"), r.remessa);
    o.insert(QStringLiteral("periodo"), r.periodo);
    if (r.de.isValid())
        o.insert(QStringLiteral("de"), r.de.toString(kData));
    if (r.ate.isValid())
        o.insert(QStringLiteral("ate"), r.ate.toString(kData));
    o.insert(QStringLiteral("selecionados"), r.selecionados);
    o.insert(QStringLiteral("escritos"), r.escritos);
    // qint64 values go out as JSON numbers (doubles), exact up to 2^53.
    o.insert(QStringLiteral("linhas"), double(r.linhas));
    o.insert(QStringLiteral("errosPorModulo"), contagens(r.errosPorModulo));
    o.insert(QStringLiteral("errosPorArquivo"), contagens(r.errosPorArquivo));
    o.insert(QStringLiteral("desfecho"), textoDesfecho(r.desfecho));
    o.insert(QStringLiteral("duracaoMs"), double(r.duracaoMs));
    o.insert(QStringLiteral("pasta"), QDir::toNativeSeparators(r.pasta));
    if (!r.pacote.isEmpty())
        o.insert(QStringLiteral("pacote"), QDir::toNativeSeparators(r.pacote));
    if (!r.sha256.isEmpty())
        o.insert(QStringLiteral("sha256"), r.sha256);
    if (!r.mensagem.isEmpty())
        o.insert(QStringLiteral("mensagem"), r.mensagem);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

bool anexarHistorico(const QString& caminho, const RegistroHistorico& r, QString* erro)
{
    QByteArray linha = registroEmJson(r);
    linha += '\n';
    // Fills erro only when the caller passed one, and always yields false.
    auto falha = [&](const QString& porque) {
        if (erro)
            *erro = QStringLiteral("Não foi possível gravar o histórico de geração em %1: %2")
                        .arg(QDir::toNativeSeparators(caminho), porque);
        return false;
    };
    // The result is not checked; a folder that cannot be made shows up as the open failing below.
    QDir().mkpath(QFileInfo(caminho).absolutePath());
#ifdef Q_OS_UNIX
    // O_APPEND puts each write at the current end of the file; O_RDWR is there so pread can read
    // the last byte.
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return falha(QString::fromLocal8Bit(std::strerror(errno)));
    // (Read and write: the last byte is read to see whether the file ends a
    // line.) A writer killed in the middle of its line (power cut) may have left a
    // line without its end: the new record starts on a line of its own, so
    // only the broken one is lost.
    const off_t tamanho = ::lseek(fd, 0, SEEK_END);
    // Example: the file ends in "...}" with no newline, so the line becomes "\n{...}\n" and the
    // broken line is closed off instead of being joined to the new record.
    if (tamanho > 0) {
        char ultimo = '\n';
        // If the byte cannot be read, ultimo stays '\n' and no extra line end is added.
        if (::pread(fd, &ultimo, 1, tamanho - 1) == 1 && ultimo != '\n')
            linha.prepend('\n');
    }
    // One write of the whole line: appends of other processes never land
    // inside it.
    const ssize_t n = ::write(fd, linha.constData(), size_t(linha.size()));
    // errno is saved at once, because fsync and close may overwrite it.
    const int erroEscrita = errno;
    // fsync runs only after a complete write; a short write skips it.
    const bool sincronizado = n == ssize_t(linha.size()) && ::fsync(fd) == 0;
    ::close(fd);
    // The descriptor is already closed whichever way this returns.
    if (n != ssize_t(linha.size()))
        return falha(n < 0 ? QString::fromLocal8Bit(std::strerror(erroEscrita)) : QStringLiteral("gravação incompleta"));
    if (!sincronizado)
        return falha(QStringLiteral("falha ao descarregar no disco"));
    return true;
#else
    // Outside Unix a second handle reads the last byte; flush only hands Qt's buffer to the system
    // and does not sync the disk.
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return falha(f.errorString());
    if (f.size() > 0) {
        QFile leitura(caminho);
        if (leitura.open(QIODevice::ReadOnly) && leitura.seek(leitura.size() - 1) && leitura.read(1) != "\n")
            linha.prepend('\n');
    }
    if (f.write(linha) != linha.size() || !f.flush())
        return falha(f.errorString());
    return true;
#endif
}

LeituraHistorico lerHistorico(const QString& caminho)
{
    LeituraHistorico out;
    QFile f(caminho);
    // A missing file is an empty history with no problem reported.
    if (!f.exists())
        return out;
    if (!f.open(QIODevice::ReadOnly)) {
        out.problemas << QStringLiteral("Histórico de geração ilegível (%1): %2").arg(QDir::toNativeSeparators(caminho), f.errorString());
        return out;
    }
    const QByteArray dados = f.readAll();
    qsizetype inicio = 0;
    int numero = 0;
    while (inicio < dados.size()) {
        qsizetype fim = dados.indexOf('\n', inicio);
        const bool completa = fim >= 0;
        if (!completa)
            fim = dados.size();
        // Every piece is counted, blank ones too, so reported numbers match the file's lines.
        ++numero;
        // trimmed also strips the '\r' of a CRLF line end, so such lines still parse.
        const QByteArray linha = dados.mid(inicio, fim - inicio).trimmed();
        inicio = fim + 1;
        if (linha.isEmpty())
            continue;
        RegistroHistorico r;
        if (!completa || !registroDeJson(linha, r)) {
            out.problemas << QStringLiteral("Histórico de geração %1, linha %2: registro ilegível ou incompleto, ignorado.")
                                 .arg(QDir::toNativeSeparators(caminho))
                                 .arg(numero);
            continue;
        }
        out.registros.push_back(std::move(r));
    }
    return out;
}

QString pastaCopiasLog(const QString& pastaRemessa, Remessa remessa, const QString& mes)
{
    // periodoDe gives "00" for Abertura and "13" for Encerramento, otherwise mes: a resend with
    // mes "01" gives "LOG_01_reenvio/".
    QString nome = QStringLiteral("LOG_") + periodoDe(remessa, mes);
    if (remessa == Remessa::ReenvioLicitacao)
        nome += QStringLiteral("_reenvio");
    return QDir(pastaRemessa).filePath(nome) + QChar('/');
}

QString pastaCopiasLogDiario(const QString& pastaRemessa, const QDate& de, const QDate& ate)
{
    // Both dates as yyyyMMdd; the path always ends with '/'.
    return QDir(pastaRemessa).filePath(QStringLiteral("LOG_D%1_%2").arg(de.toString(QStringLiteral("yyyyMMdd")),
                                                                        ate.toString(QStringLiteral("yyyyMMdd"))))
        + QChar('/');
}

} // namespace vestra::remessa
