#pragma once
#include "remessa/RunTypes.h"
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace vestra::remessa {

// The generation history: one record per run that writes files (monthly and
// daily generation), per consistency check and per package, appended to a
// JSON Lines file of the year in the working folder. It is the program's
// memory across runs (the board reads it); it never goes into the accounting
// database and never into a remessa folder's own files.
//
// Each record is written as one complete line by a single append followed by
// a flush to disk, so a process killed at any moment leaves the record whole
// or absent; a line that cannot be read (a disk fault, an edit by hand) is
// skipped and reported by the reader, the other records stay readable.

// Kind of run.
enum class TipoRegistro { Gerar, Diario, Verificar, Pacote };
// How the run ended.
enum class Desfecho { Sucesso, ComErros, Recusado, Falhou, Cancelado };

QString textoTipo(TipoRegistro t);        // "gerar", "diario", "verificar", "pacote"
QString textoDesfecho(Desfecho d);        // "sucesso", "com-erros", "recusado", "falhou", "cancelado"
// The words the board and the summaries show ("Sucesso", "Com erros", ...).
QString palavraDesfecho(Desfecho d);

struct RegistroHistorico {
    QDateTime quando;             // start of the run (local time)
    QString usuario;              // the operating system's user
    QString versao = QStringLiteral(VESTRA_VERSION);
    int empresa = 0;              // local entity code
    QString idpessoa;             // court code (empty when the entity has none)
    TipoRegistro tipo = TipoRegistro::Gerar;
    QString remessa;              // "mensal", "abertura", ... ("diario" for the daily package)
    QString periodo;              // "00", "01".."12", "13"; empty for the daily package
    QDate de, ate;                // the daily package's range
    int selecionados = 0;         // files selected
    int escritos = 0;             // files written
    qint64 linhas = 0;            // lines in them
    std::map<QString, int> errosPorModulo;  // module code -> log records
    std::map<QString, int> errosPorArquivo; // layout name -> log records
    Desfecho desfecho = Desfecho::Sucesso;
    qint64 duracaoMs = 0;
    QString pasta;                // output (period) folder
    QString pacote;               // package path, when packaged
    QString sha256;               // of the package
    QString mensagem;             // the final message (refusals and failures)

    int totalErros() const;

    // The head every run's record starts with: kind, start, the system's
    // user and the entity.
    static RegistroHistorico novo(TipoRegistro tipo, const QDateTime& quando, int empresa);
};

// "historico_<ano>.jsonl" in the working folder.
QString caminhoHistorico(const QString& pastaTrabalho, const QString& ano);

// The user the system runs as, for the records.
QString usuarioSistema();

QByteArray registroEmJson(const RegistroHistorico& r); // one line, without the line end

// Appends one record. A failure (disk full, no permission) is returned as the
// message to show; the run it describes is not undone by it.
bool anexarHistorico(const QString& caminho, const RegistroHistorico& r, QString* erro = nullptr);

struct LeituraHistorico {
    std::vector<RegistroHistorico> registros; // in file order
    QStringList problemas;                    // one message per line skipped
};
// Reads every record; a missing file is an empty history.
LeituraHistorico lerHistorico(const QString& caminho);

// Where a run keeps the copies of the module logs it wrote, inside the
// period folder: "LOG_<período>" ("LOG_01", "LOG_00", "LOG_01_reenvio") and
// "LOG_D<de>_<até>" (yyyyMMdd) for the daily package.
QString pastaCopiasLog(const QString& pastaRemessa, Remessa remessa, const QString& mes);
QString pastaCopiasLogDiario(const QString& pastaRemessa, const QDate& de, const QDate& ate);

} // namespace vestra::remessa
