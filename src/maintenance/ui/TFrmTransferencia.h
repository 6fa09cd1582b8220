#pragma once
#include "maintenance/DocumentosContabeis.h"

#include <QDialog>
#include <QWidget>
#include <vector>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QTableWidget;
class QToolButton;

namespace vestra::shell { class DataModule; }

namespace vestra::ui {

// The financial document types of the accounting product, shown on F2; a
// double click gives the code to the grid that opened it.
class PainelTiposDoc : public QWidget {
    Q_OBJECT
public:
    PainelTiposDoc(shell::DataModule& dm, QWidget* parent);
    void carregar();
    QTableWidget* Grade() const { return m_grade; }
    QToolButton* BtnFechar() const { return m_fechar; }

signals:
    void escolhido(int codigo);
    void fechado();

private:
    shell::DataModule& m_dm;
    QTableWidget* m_grade;
    QToolButton* m_fechar;
};

// One grid of document types and numbers (transfers, cheques, discount or
// manual revenues) with its month list, the red mark of types outside the
// court's table and the text box under the grid. Each change is written when
// made; a type outside the court's table is refused.
class GradeDocumentos : public QWidget {
    Q_OBJECT
public:
    GradeDocumentos(shell::DataModule& dm, maintenance::GradeDoc tipo, const QString& nomeGrade,
                    const QString& nomeMes, const QString& colunaTexto, PainelTiposDoc* painel, QWidget* parent);

    void carregar();
    QComboBox* CbMes() const { return m_mes; }
    QTableWidget* Grade() const { return m_grade; }
    QPlainTextEdit* Texto() const { return m_texto; }
    const std::vector<maintenance::LinhaDoc>& linhas() const { return m_linhas; }
    // The row of the data shown at a grid row.
    int linhaDaGrade(int row) const;
    // Sets the type of the current row as a double click of the picker does.
    void definirTipo(int codigo);
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void mostrar();
    void filtrar();
    void celulaEditada(int row, int col);
    void gravar(int linha);
    void atualizarTexto();

    shell::DataModule& m_dm;
    maintenance::GradeDoc m_tipo;
    QString m_colunaTexto;
    int m_indiceTexto = -1;
    PainelTiposDoc* m_painel;
    std::vector<maintenance::LinhaDoc> m_linhas;
    bool m_preenchendo = false;
    QComboBox* m_mes;
    QTableWidget* m_grade;
    QPlainTextEdit* m_texto;
};

// "TRANSFERÊNCIA ENTRE CONTAS": types and numbers of transfers between accounts.
class TFrmTransferencia : public QDialog {
    Q_OBJECT
public:
    explicit TFrmTransferencia(shell::DataModule& dm, QWidget* parent = nullptr);
    GradeDocumentos* grade() const { return m_grade; }
    PainelTiposDoc* painel() const { return m_painel; }

private:
    PainelTiposDoc* m_painel;
    GradeDocumentos* m_grade;
};

} // namespace vestra::ui
