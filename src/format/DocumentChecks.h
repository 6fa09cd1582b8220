#pragma once
#include <QString>

namespace vestra::format {

// Check-digit tests of the Brazilian taxpayer numbers. Punctuation and any
// other non-digit character are ignored; only the check digits are tested, so
// a number made of one repeated digit passes when its digits fit the rule.

// CPF (people): the 10th and 11th digits must be the check digits of the
// first nine. Fewer than nine digits answer false.
bool cpf(const QString& texto);
// CNPJ (organisations): the 13th and 14th digits must be the check digits of
// the first twelve. Fewer than twelve digits answer false.
bool cgc(const QString& texto);

// A CPF as a person's registry accepts it: exactly eleven digits once the
// points, dash and blanks of its mask are left aside, not all eleven the
// same digit, and both check digits right.
bool cpfValido(const QString& texto);

} // namespace vestra::format
