#pragma once
#include <QString>
#include <stdexcept>

namespace vestra::format {

// Raised by the field formatter when a value cannot be read for its field kind
// (a blank or non-numeric amount, a text that is not a date). It carries the
// offending value and the kind so that the generator run can say which field
// stopped it.
class ConversionError : public std::runtime_error {
public:
    ConversionError(const QString& value, const QString& kind);

    const QString& value() const { return m_value; }
    const QString& kind() const { return m_kind; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    QString m_value;
    QString m_kind;
};

} // namespace vestra::format
