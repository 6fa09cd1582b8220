#pragma once
#include "remessa/Situacao.h"

#include <QWidget>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QThread;

namespace vestra::shell { class DataModule; }

namespace vestra::ui {

// "Situação das Remessas": the delivery board as a grid, one row per entity
// and period, each status with its colour. The board is read on a worker
// thread with a connection of its own. A double-click on a period with
// errors shows what to fix first (the period's log summary in the order the
// court validates); on another generated period it opens the period's
// folder. All the reading and every rule are the engine's (montarSituacao).
class TFrmSituacaoRemessas : public QWidget {
    Q_OBJECT
public:
    explicit TFrmSituacaoRemessas(shell::DataModule& dm, QWidget* parent = nullptr);
    ~TFrmSituacaoRemessas() override;

    static QString titulo() { return QStringLiteral("Situação das Remessas"); }
    // The background of a status in the grid.
    static QColor corDoStatus(remessa::StatusSituacao s);

    QTableWidget* Grade() const { return m_grade; }
    QPlainTextEdit* Detalhe() const { return m_detalhe; }
    QSpinBox* EdAno() const { return m_ano; }
    QPushButton* BtnAtualizar() const { return m_btnAtualizar; }
    bool emExecucao() const { return m_thread != nullptr; }
    const remessa::QuadroSituacao& quadro() const { return m_quadro; }

    void atualizar();              // reads the board again (worker thread)
    void abrirLinha(int linha);    // what a double-click does

signals:
    void atualizado();             // the grid shows a new board
    void abrirPasta(const QString& pasta); // handled by opening the folder, unless a test listens

private:
    void mostrar(const remessa::QuadroSituacao& q, const QString& erro);

    shell::DataModule& m_dm;
    QTableWidget* m_grade = nullptr;
    QPlainTextEdit* m_detalhe = nullptr;
    QSpinBox* m_ano = nullptr;
    QPushButton* m_btnAtualizar = nullptr;
    QLabel* m_aviso = nullptr;
    QThread* m_thread = nullptr;
    remessa::QuadroSituacao m_quadro;
};

} // namespace vestra::ui
