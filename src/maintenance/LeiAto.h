#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vestra::db { class Attachment; class Transaction; }

namespace vestra::maintenance {

// Failure to read or write the per-diem laws file, with the message to show.
class LeiAtoError : public std::runtime_error {
public:
    explicit LeiAtoError(const QString& message);
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// One law of the per-diem laws file ("LeiDiarias2013.xml" in the folder of
// code "D"). `TipoLei` and `TipoDocumento` hold the whole choice text
// ("2 - Concessão de Diária", "3 - Decreto"): the first character is the code,
// the text from the fifth character the name.
struct LeiDiaria {
    QString Lei;          // up to 10 characters
    QString AnoLei;       // 4
    QDate DataPubLei;
    QString NumeroAto;    // 10
    QString AnoAto;       // 4
    QDate Data;
    QString TipoLei;      // "1 - Autorização de Diária" or "2 - Concessão de Diária"
    QString TipoDocumento; // "1 - Lei Ordinária", "3 - Decreto", "4 - Ato de Consórcio", "5 - Resolução", "6 - Portaria"
    bool operator==(const LeiDiaria&) const = default;
};

inline const QString kArquivoLeiDiarias = QStringLiteral("LeiDiarias2013.xml");

// The file of the per-diem laws in a folder (the folder of code "D").
QString caminhoLeiDiarias(const QString& pastaD);

// File form (ours), UTF-8:
//   <LEIDIARIAS versao="1">
//     <LEI Lei="" AnoLei="" DataPubLei="yyyy-MM-dd" NumeroAto="" AnoAto=""
//          Data="yyyy-MM-dd" TipoLei="" TipoDocumento=""/> ...
//   </LEIDIARIAS>
// A missing date is an absent attribute. Texts longer than their field are cut
// on save, as the window's fields would. Throws LeiAtoError.
std::vector<LeiDiaria> lerLeiDiarias(const QString& path);
void gravarLeiDiarias(const QString& path, const std::vector<LeiDiaria>& leis);

// The rule the per-diem window applies before saving a row: a concession
// ("2 - ...") cannot be an ordinary law ("1 - ..."). Empty when the row is fine.
QString validarLeiDiaria(const LeiDiaria& lei);

// What a registry refresh did.
struct AtualizacaoLeiAto {
    int incluidos = 0;   // new acts (new codes)
    int atualizados = 0; // existing acts whose data changed
    int removidos = 0;   // plan laws no longer in PPA_CADASTRO
};

// Refreshes PR_LEIATO from the acts of the accounting product (the eleven
// sources: authorisers' ordinances, budget law, plan and guideline laws,
// additional-credit laws and decrees, various laws, procurement commissions,
// funded-debt laws, per-diem liquidation documents, official bodies'
// laws, works measurements) and then from the per-diem laws file, when
// `arquivoDiarias` names an existing file. Everything runs in one transaction:
// either the whole refresh is stored or nothing is.
//
// An act is found again by its key, its number, its table and the year from
// which it applies, as the registry row stores them; only a change of one of
// those makes a new code. Found acts are written only when some of their data
// changed, so a refresh over unchanged sources changes nothing. New codes
// continue after the highest code in use.
AtualizacaoLeiAto atualizarLeiAto(db::Attachment& att, const QString& arquivoDiarias = {});

// One row of the registry as the listing shows it.
struct LeiAtoLinha {
    int CODIGO = 0;
    std::optional<qint64> KOVA_CODIGO;
    QString KOVA_LEIATO, KOVA_CAD, TB, TIPO;
    std::optional<int> TIPO_COD;
    QString ESCOPO;
    std::optional<int> ESCOPO_COD;
    QDateTime DTLEI;
    QString ANOLEI, ANOINICIAL, EXCLUIDO_SIMAM, ENVIADO_TCE;
};

// The registry ordered by code; `enviados` 'S' or 'N' keeps only the acts
// sent (or not yet sent) to the court; a blank mark counts as not sent.
std::vector<LeiAtoLinha> listarLeiAto(db::Attachment& att, db::Transaction& tra, const QString& enviados = {});

} // namespace vestra::maintenance
