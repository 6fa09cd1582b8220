#pragma once
#include "maintenance/AjustesLicitacao.h"

#include <QDialog>
#include <set>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vestra::shell { class DataModule; }

namespace vestra::ui {

// "Acerto de Informações - SIM-AM": the sequence, document and document type
// of the people responsible for procurement opinions, by year and bimester.
// The edits are stored together on "&Salvar".
class TFrmCorrigirParecerLicitacao : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCorrigirParecerLicitacao(shell::DataModule& dm, QWidget* parent = nullptr);

    enum Coluna { cCodParecer, cDoc, cTipoDoc, cNome, cProclic, cNumpro, cAno, cDtEdital, cDtReal, cLicit, cSessao,
                  NColunas };

    QLineEdit* EdAno() const { return m_ano; }
    QComboBox* CbBimestre() const { return m_bimestre; }
    QLineEdit* EdProclic() const { return m_proclic; }
    QTableWidget* Grade() const { return m_grade; }
    QLabel* LblContagem() const { return m_contagem; }
    QLabel* LblAjuda() const { return m_ajuda; }
    QPushButton* BtnSalvar() const { return m_salvar; }
    const std::vector<maintenance::LinhaParecer>& linhas() const { return m_linhas; }
    // "Apagar Campo": empties the field of the current cell.
    void apagarCampo();
    void salvar();
    void carregar();

private:
    void mostrarLinhas();
    void celulaEditada(int row, int col);

    shell::DataModule& m_dm;
    std::vector<maintenance::LinhaParecer> m_lidas;
    std::vector<maintenance::LinhaParecer> m_linhas;
    std::set<size_t> m_alteradas;
    bool m_preenchendo = false;
    QLineEdit* m_ano;
    QComboBox* m_bimestre;
    QLineEdit* m_proclic;
    QTableWidget* m_grade;
    QLabel* m_contagem;
    QLabel* m_ajuda;
    QPushButton* m_salvar;
};

} // namespace vestra::ui
