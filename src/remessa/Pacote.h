#pragma once
#include "remessa/RunTypes.h"
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace vestra::remessa {

// The delivery package: the period's files as generated, in one zip beside
// the period folder, with a manifest (MANIFESTO.TXT) that lets support staff
// compare two deliveries line by line and lets the user keep proof of what
// was delivered.
struct PedidoPacote {
    QString iniPath;
    int empresa = 0;
    QString mes;                      // "01".."12" (opening: "01", closing: "12")
    Remessa remessa = Remessa::Mensal;
    QString pasta;                    // period folder; empty = the automatic folder
    bool mesmoComErros = false;       // package files that have records in their module's log
    QDateTime agora = QDateTime::currentDateTime();
};

struct ArquivoPacote {
    QString nome;       // file name ("Orgao.txt")
    qint64 linhas = 0;
    qint64 bytes = 0;
    QString sha256;     // lower-case hex
    QDateTime geradoEm; // the file's modification time
    int registrosLog = 0;
};

struct ResultadoPacote {
    bool ok = false;
    QString mensagem;            // what to tell the user
    QStringList problemas;       // one line per file that stopped the package
    bool soErrosDeLog = false;   // refused only for records in the logs (--mesmo-com-erros would pass)
    QString caminhoZip;          // the zip written (when ok)
    std::vector<ArquivoPacote> arquivos;
    QString exercicio, idpessoa, pastaTrabalho, pasta; // for the history record
};

// "<entidade>_<ano><período>.zip": the period is the month, "00" for the
// opening and "13" for the closing; a resend adds "_reenvio".
QString nomePacote(int empresa, const QString& ano, const QString& mes, Remessa remessa);

// The manifest's text (lines end with CR LF).
QString textoManifesto(const std::vector<ArquivoPacote>& arquivos, const QString& entidade, const QString& ano,
                       const QString& periodo, Remessa remessa, const QDateTime& agora);

// Builds the package. Refuses (nothing written) when a file the kind writes
// is missing from the folder, when an interrupted run left its temporary file
// there, when a line of a file is out of its layout (Conformidade.h; whatever
// `mesmoComErros` says), or, unless `mesmoComErros`, when the log of the
// period's own generation (its copy in the period folder, see pastaCopiasLog)
// holds records for a file or is missing. The manifest's log counts come from
// the same copies. Every call appends one record to the generation history. The zip is written under a temporary name and renamed when
// complete. Database and file errors come back in the message, never thrown.
ResultadoPacote gerarPacote(const PedidoPacote& pedido);

QString nomeRemessa(Remessa remessa); // "mensal", "abertura", "encerramento", "reenvio-licitacao"

} // namespace vestra::remessa
