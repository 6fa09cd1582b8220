#pragma once
#include <QString>
#include <functional>

namespace vestra::db { class Attachment; }

namespace vestra::remessa {

// What a bookkeeping step wants the user to see (the ledger-lock warning) or
// how far it got (wait-window progress). Both optional.
struct BookkeepingFeedback {
    std::function<void(const QString& caption, const QString& text)> message;
    std::function<void(int done, int total)> progress;
};

// Moves the entity's ledger lock after a run with errors: TRAVADIARIO of the
// entity (court code `idpessoa`) goes to the last day of `mes`/`ano` unless it
// already lies further within the year; installation-wide locks are cleared.
// One transaction.
void TRAVA_DIARIO_ENTIDADE(db::Attachment& conexao, const QString& idpessoa, const QString& mes, int ano,
                           const BookkeepingFeedback& feedback = {});

// Gives every creditor bank account without one the next sequence number.
// One transaction; returns how many accounts were numbered.
int PREENCHE_SEQCONTACREDOR(db::Attachment& conexao, const BookkeepingFeedback& feedback = {});

// Gives every asset without a court identifier the code it had in the previous
// year's database (same group and plate), or its own code. One transaction on
// the current year's database; returns how many assets changed.
int ATUALIZA_PT_CADPAT(db::Attachment& conexao, db::Attachment& conexaoAnt, const BookkeepingFeedback& feedback = {});

} // namespace vestra::remessa
