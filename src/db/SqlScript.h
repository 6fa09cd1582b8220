#pragma once
#include <QString>
#include <QStringList>

namespace vestra::db {

class Attachment;

// Splits an isql-style script into statements: ';' ends a statement (or the
// terminator chosen with SET TERM, for procedure bodies), '--' and '/* */'
// comments and quoted texts are respected. CREATE DATABASE, CONNECT, COMMIT
// and SET lines other than SET TERM are not expected in our scripts.
QStringList splitSqlScript(const QString& script);

// Runs every statement of a script, each committed on its own (DDL must be
// committed before later statements can use it).
void runSqlScript(Attachment& att, const QString& script);

// Creates the stand-in schema in an attached, empty database: every
// schema/*.sql file in name order (the files are compiled into the program).
// `area` is "" for the accounting database or "pcasp" for the court chart one.
void applyStandInSchema(Attachment& att, const QString& area = {});
QStringList standInSchemaFiles(const QString& area = {});

} // namespace vestra::db
