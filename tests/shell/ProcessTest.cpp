#include "shell/Process.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace vestra::shell;

namespace {

TEST(ProcessTest, GetEnvVarValue)
{
    qputenv("VESTRA_TEST_VAR", "valor com espaço");
    EXPECT_EQ(GetEnvVarValue("VESTRA_TEST_VAR"), QString::fromUtf8("valor com espaço"));
    qunsetenv("VESTRA_TEST_VAR");
    EXPECT_EQ(GetEnvVarValue("VESTRA_TEST_VAR"), "");
}

#ifndef Q_OS_WIN
// The argument reaches the program as one word, shell characters included.
TEST(ProcessTest, AbreModuloPassesArgumentsWithoutAShell)
{
    const QString touch = QStandardPaths::findExecutable("touch");
    ASSERT_FALSE(touch.isEmpty());
    QTemporaryDir dir;
    const QString target = dir.filePath("Remessa \"Março\"; rm -rf x.txt");
    ASSERT_TRUE(AbreModulo(touch, {target}));
    // The program runs on its own; wait for its effect, not for a time.
    for (int i = 0; i < 3000 && !QFileInfo::exists(target); ++i)
        QThread::msleep(10);
    EXPECT_TRUE(QFileInfo::exists(target));
}
#endif

TEST(ProcessTest, AbreModuloReportsAProgramThatDoesNotStart)
{
    QTemporaryDir dir;
    EXPECT_FALSE(AbreModulo(dir.filePath("no-such-editor"), {"x.txt"}));
    EXPECT_FALSE(AbreModulo("", {}));
}

} // namespace
