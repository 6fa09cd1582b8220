#pragma once
#include "daily/Diario.h"
#include "shell/ui/Aguarde.h"

#include <QDialog>
#include <QPointer>
#include <atomic>
#include <memory>
#include <vector>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QThread;
class QTreeWidget;
class QTreeWidgetItem;

namespace vestra::shell { class DataModule; }

namespace vestra::ui {

// "SIM-AM - MOVIMENTO DIÁRIO": entity, range of days, package type, folder and
// the 26-node file tree. The package is written on a worker thread with its
// own connection; every step adds its row to the list, and the SQL of every
// file goes to the "SQL" tab (shown in diagnostic mode).
class TFrmEmpenhosWeb : public QDialog {
    Q_OBJECT
public:
    // `programDir` is where "tce_debug.config" switches on the diagnostic mode.
    explicit TFrmEmpenhosWeb(shell::DataModule& dm, QWidget* parent = nullptr, const QString& programDir = QString());
    ~TFrmEmpenhosWeb() override;

    QComboBox* cbent() const { return m_cbent; }
    QDateEdit* INI() const { return m_ini; }
    QDateEdit* FIM() const { return m_fim; }
    QLineEdit* EdPasta() const { return m_edPasta; }
    QComboBox* CbTipo() const { return m_cbTipo; }
    QTreeWidget* CkXML() const { return m_tree; }
    QListWidget* Lista() const { return m_lista; }
    QPushButton* BtnOk() const { return m_btnOk; }
    QPushButton* BtnCancel() const { return m_btnCancel; }
    QPushButton* BtnConferirLeiaute() const { return m_btnLeiaute; }
    QTabWidget* PageGeral() const { return m_paginas; }
    QPlainTextEdit* Memo() const { return m_memo; }
    QTreeWidgetItem* no(int indice) const { return m_nos.at(size_t(indice)); }
    bool emExecucao() const { return m_thread != nullptr; }

    void BtnOkClick();
    void reject() override;

signals:
    void geracaoTerminada();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void montar();
    void FormShow();
    void escolherPasta();
    void noArquivo(const remessa::FileRow& row);
    void noSql(const QString& texto);
    void terminar(const daily::ResumoDiario& r);

    class Ponte;
    shell::DataModule& m_dm;
    QString m_programDir;
    std::vector<int> m_empresas;
    bool m_carregado = false;
    QComboBox* m_cbent = nullptr;
    QDateEdit* m_ini = nullptr;
    QDateEdit* m_fim = nullptr;
    QLineEdit* m_edPasta = nullptr;
    QComboBox* m_cbTipo = nullptr;
    QTreeWidget* m_tree = nullptr;
    std::vector<QTreeWidgetItem*> m_nos;
    QListWidget* m_lista = nullptr;
    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QPushButton* m_btnLeiaute = nullptr; // the files of the last run against the layouts
    QString m_pastaGerada;
    QTabWidget* m_paginas = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    QWidget* m_painel = nullptr;
    QThread* m_thread = nullptr;
    std::shared_ptr<Ponte> m_ponte;
    std::shared_ptr<std::atomic<bool>> m_cancelar;
    QPointer<TFrmAguarde> m_aguarde;
};

} // namespace vestra::ui
