#pragma once
#include <QGuiApplication>

// The report measures and paints text, which needs the GUI application object.
inline void ensureGuiApp()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char arg0[] = "vestra_validation_tests";
    static char* argv[] = {arg0, nullptr};
    static QGuiApplication app(argc, argv);
}
