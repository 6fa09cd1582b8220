/*
 * Sets Brazilian Portuguese as the default locale and installs the first qtbase catalogue that
 * loads, searching the translations folder beside the program first and then Qt's own folder.
 */
#include "shell/ui/Idioma.h"
#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vestra::ui {

bool instalarIdioma(QCoreApplication& app)
{
    const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(ptBR);
    // Parented to the application so an installed translator lives as long as the application; it
    // is deleted when no folder yields a catalogue.
    auto* tradutor = new QTranslator(&app);
    const QStringList pastas = {QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    for (const QString& pasta : pastas) {
        if (tradutor->load(ptBR, QStringLiteral("qtbase"), QStringLiteral("_"), pasta)) {
            QCoreApplication::installTranslator(tradutor);
            return true;
        }
    }
    delete tradutor;
    return false;
}

} // namespace vestra::ui
