// Qt's own dialogs and the dates of the desktop in Brazilian Portuguese.
#include "UiSupport.h"
#include "shell/ui/Idioma.h"
#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QTranslator>
#include <gtest/gtest.h>

TEST(Idioma, QtDialogsAndDatesSpeakBrazilianPortuguese)
{
    const QLocale antes;
    ASSERT_TRUE(vestra::ui::instalarIdioma(*QCoreApplication::instance()))
        << "Qt's Portuguese catalogue (qtbase_pt_BR.qm) was not found: scripts/install-deps installs it";
    // The buttons of Qt's message boxes and file dialogs.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Procurar em:"));
    EXPECT_EQ(QLocale().toString(QDate(2017, 3, 1), QLocale::ShortFormat), QStringLiteral("01/03/2017"));
    EXPECT_EQ(QLocale().monthName(3), QStringLiteral("março"));
    // The other window tests of this process keep the locale they started with.
    for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    QLocale::setDefault(antes);
}
