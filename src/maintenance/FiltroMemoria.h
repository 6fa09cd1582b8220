#pragma once
#include <QString>

namespace vestra::maintenance {

// How a typed text is compared with a value of a list already loaded on
// screen. The windows filter their lists in memory with these predicates,
// never by splicing the typed text into a filter expression: an apostrophe
// is an apostrophe, and "' OR 1=1 --" is just text that matches nothing.
enum class ModoFiltro {
    Comeca,  // the value begins with the text
    Termina, // the value ends with the text
    Contem,  // the text appears anywhere in the value
    Igual,   // the whole value equals the text
    Curinga, // the text is a pattern: '%' any run of characters, '_' one character,
             // anchored at both ends as in SQL's LIKE; every other character plain
};

// True when `valor` matches `texto` in `modo`. Letters compare without regard
// to case unless `sensivel` is Qt::CaseSensitive. An empty text matches
// everything (an empty filter box filters nothing).
bool casaFiltro(const QString& valor, const QString& texto, ModoFiltro modo,
                Qt::CaseSensitivity sensivel = Qt::CaseInsensitive);

} // namespace vestra::maintenance
