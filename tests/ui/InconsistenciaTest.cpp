/*
 * Drives the inconsistency-check window over a sequences fixture database. Each test opens the
 * window, waits for its entity list to fill, unchecks modules, runs the check, and compares the
 * result list and the message boxes that test::Caixas captures. The helpers are called in order:
 * abrir, then verificar. TearDown waits for any running check before the window is destroyed.
 */
#include "Esperar.h"
#include "UiSupport.h"
#include "consistency/ui/Inconsistencia.h"
#include "sequences/SequenciasFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

using namespace vestra;
using validation::LogModule;

namespace {

// The window on a small installation: the executive, the chamber and an
// entity without court code; a budget unit without authoriser.
class InconsistenciaTest : public test::SequenciasFixture {
protected:
    // A check still running is waited for first. The window is then freed before the base fixture
    // tears down the data module it was built on.
    void TearDown() override
    {
        if (w && w->emExecucao())
            esperar([&] { return !w->emExecucao(); });
        w.reset();
        SequenciasFixture::TearDown();
    }
    void abrir()
    {
        w = std::make_unique<ui::TFrmInconsistencia>(*m_dm);
        w->show();
        // The entity list fills while events are processed. Up to 60 seconds are allowed, and the
        // test stops here if it never fills.
        ASSERT_TRUE(esperar([&] { return w->cbent()->count() > 0; }, 60000));
    }
    void verificar()
    {
        bool fim = false;
        // The flag is raised only by the window's own completion signal. The connection is dropped
        // afterwards because the lambda captures locals of this helper.
        auto c = QObject::connect(w.get(), &ui::TFrmInconsistencia::verificacaoTerminada, [&] { fim = true; });
        w->BtnVerificar()->click();
        ASSERT_TRUE(esperar([&] { return fim; }));
        QObject::disconnect(c);
    }
    std::unique_ptr<ui::TFrmInconsistencia> w;
};

TEST_F(InconsistenciaTest, ChecksTheChosenModulesAndShowsOneRowEach)
{
    // Runs before abrir, so the window reads the changed DESDIS rows from its first query.
    exec("UPDATE DESDIS SET PODER = '01', ORGAO = '02', UNIDADE = '003', CODLO = '0102003'");
    test::Caixas caixas;
    abrir();
    // The entity without court code is left out, with the system's warning.
    EXPECT_EQ(w->cbent()->count(), 2);
    EXPECT_TRUE(caixas.contem(QStringLiteral("A entidade FUNDO não possui código do TCE informado em seu cadastro. \n Verifique em "
                                             "Parâmetros, Config. da Entidade!")));
    EXPECT_EQ(w->CbMes()->itemText(8), QStringLiteral("08 -  Agosto"));
    // Only CAD is left checked, so the single row expected below is that module's.
    for (LogModule m : {LogModule::PLA, LogModule::LIC, LogModule::PAT, LogModule::CON, LogModule::OBR, LogModule::TES})
        w->caixa(m)->setChecked(false);
    w->CbMes()->setCurrentIndex(3);
    caixas.mensagens.clear();
    verificar();
    ASSERT_EQ(w->Lista()->count(), 1);
    EXPECT_EQ(w->Lista()->item(0)->text(), QStringLiteral("Módulo Cadastro"));
    // The row's user data holds the module's number, which is 0 for the cadastre module.
    EXPECT_EQ(w->Lista()->item(0)->data(Qt::UserRole).toInt(), 0);
    ASSERT_EQ(caixas.mensagens.size(), 1u);
    EXPECT_EQ(caixas.mensagens[0].text, QStringLiteral("Inconsistências encontradas!\nVerifique o relatório de Log de erros."));

    // With every module unchecked the list stays empty and the check is clean.
    w->caixa(LogModule::CAD)->setChecked(false);
    caixas.mensagens.clear();
    // The test reads the result straight after the click, without waiting for
    // verificacaoTerminada: with no module checked, the list and the message are expected at once.
    w->BtnVerificar()->click();
    EXPECT_EQ(w->Lista()->count(), 0);
    ASSERT_EQ(caixas.mensagens.size(), 1u);
    EXPECT_EQ(caixas.mensagens[0].text, QStringLiteral("Verificação concluída sem erros."));
}

} // namespace
