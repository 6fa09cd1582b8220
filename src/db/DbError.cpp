/*
 * Keeps the message both as a QString and, converted, as the runtime_error what() text.
 */
#include "db/DbError.h"

namespace vestra::db {

DbError::DbError(const QString& message, long gdsCode, const QString& sqlState)
    : std::runtime_error(message.toStdString()), m_message(message), m_gdsCode(gdsCode), m_sqlState(sqlState)
{
}

} // namespace vestra::db
