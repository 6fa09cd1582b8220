#pragma once
// Building blocks every layout family declares its files with.
#include "db/Row.h"
#include "remessa/Layout.h"

#include <QString>
#include <functional>
#include <vector>

namespace vestra::remessa {

// The court's entity code, first field of most files ("S", 7).
FieldSpec idpessoa();

// A field read from a column of the query row.
FieldSpec coluna(const char* nome, const char* tipo, int largura);

// A field whose source text the layout computes; Ret formats it.
FieldSpec calculado(const char* tipo, int largura, std::function<QString(const db::Row&, RowContext&)> f);

// A field whose text the layout builds itself (already formatted, or sent as
// is): written without Ret, but declared with the kind and width the court
// expects there.
FieldSpec pronto(const char* tipo, int largura, std::function<QString(const db::Row&, RowContext&)> f);

// A column written as stored, with no formatting; `tipo` and `largura` are
// what the court expects in it.
FieldSpec comoGravado(const char* nome, const char* tipo, int largura);

// The exercise year as stored (four digits, no formatting).
FieldSpec mexerComoGravado();

// A field a layout's body writes itself in lines it builds (the declaration
// of what the line holds there).
FieldSpec declarado(const char* nome, const char* tipo, int largura);

// The same field with the name the layout's table gives it.
FieldSpec nomeado(const char* nome, FieldSpec campo);

// Fields written together or not at all (see FieldSpec::group).
std::vector<FieldSpec> opcionais(int grupo, std::vector<FieldSpec> campos);

// A column's text by its name.
inline QString texto(const db::Row& r, const char* coluna) { return r.text(QString::fromLatin1(coluna)); }

// The court's account code (column `coluna`, up to 19 digits) as twelve
// fields: class, group, subgroup, title and subtitle one character each, then
// item, subitem and levels 8 to 12 two characters each ("N"). A short code
// leaves the remaining pieces empty (zeros).
std::vector<FieldSpec> contaEmPartes(const char* coluna);

// Files the court wants even when the entity has nothing to declare: created
// and closed with no lines ("Arquivo sem Registros").
Layout vazio(const char* nome);

} // namespace vestra::remessa
