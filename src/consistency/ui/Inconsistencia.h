#pragma once
#include "consistency/Inconsistencias.h"
#include "shell/ui/Aguarde.h"

#include <QDialog>
#include <QPointer>
#include <atomic>
#include <map>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QThread;

namespace vestra::shell { class DataModule; }

namespace vestra::ui {

// "  Verificar Inconsistências ": entity, month (or the opening) and the
// modules to check. The check runs on a worker thread with a connection of
// its own; each finished module gets a status row, and the closing messages
// are shown when it ends. It writes nothing to the database.
class TFrmInconsistencia : public QDialog {
    Q_OBJECT
public:
    explicit TFrmInconsistencia(shell::DataModule& dm, QWidget* parent = nullptr);
    ~TFrmInconsistencia() override;

    QComboBox* cbent() const { return m_cbent; }
    QComboBox* CbMes() const { return m_cbMes; }
    QCheckBox* caixa(validation::LogModule m) const { return m_caixas.at(m); }
    QListWidget* Lista() const { return m_lista; }
    QPushButton* BtnVerificar() const { return m_btnVerificar; }
    QPushButton* BtnCancelar() const { return m_btnCancelar; }
    QPushButton* BtnSair() const { return m_btnSair; }
    bool emExecucao() const { return m_thread != nullptr; }

    void verificar();  // "&Verificar"
    void cancelar();   // "Cancela&r"
    void reject() override;

    static QString titulo() { return QStringLiteral("  Verificar Inconsistências "); }

signals:
    void verificacaoTerminada();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void montar();
    void carregar();
    void noCheck(const QString& rotina);
    void noModulo(const consistency::ResultadoModulo& m);
    void terminar(const consistency::ResultadoVerificacao& r);

    class Ponte;
    shell::DataModule& m_dm;
    std::vector<int> m_empresas;
    bool m_carregado = false;
    QComboBox* m_cbent = nullptr;
    QComboBox* m_cbMes = nullptr;
    std::map<validation::LogModule, QCheckBox*> m_caixas;
    QListWidget* m_lista = nullptr;
    QPushButton* m_btnVerificar = nullptr;
    QPushButton* m_btnCancelar = nullptr;
    QPushButton* m_btnSair = nullptr;
    QWidget* m_painel = nullptr;
    QThread* m_thread = nullptr;
    std::shared_ptr<Ponte> m_ponte;
    std::shared_ptr<std::atomic<bool>> m_cancelar;
    QPointer<TFrmAguarde> m_aguarde;
};

} // namespace vestra::ui
