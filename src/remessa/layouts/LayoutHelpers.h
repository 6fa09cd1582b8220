#pragma once
// Building blocks every layout family declares its files with.
#include "db/Row.h"
#include "remessa/Layout.h"

#include <QString>
#include <functional>

namespace vestra::remessa {

// The court's entity code, first field of most files ("S", 7).
FieldSpec idpessoa();

// A field read from a column of the query row.
FieldSpec coluna(const char* nome, const char* tipo, int largura);

// A field whose source text the layout computes; Ret formats it.
FieldSpec calculado(const char* tipo, int largura, std::function<QString(const db::Row&, RowContext&)> f);

// A field whose text the layout builds itself (already formatted, or sent as
// is): a kind Ret does not know passes the text through unchanged.
FieldSpec pronto(std::function<QString(const db::Row&, RowContext&)> f);

// A column written as stored, with no formatting.
FieldSpec comoGravado(const char* nome);

// Files the court wants even when the entity has nothing to declare: created
// and closed with no lines ("Arquivo sem Registros").
Layout vazio(const char* nome);

} // namespace vestra::remessa
