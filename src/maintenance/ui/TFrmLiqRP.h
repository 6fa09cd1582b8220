#pragma once
#include "maintenance/DocumentosContabeis.h"

#include <QDialog>
#include <functional>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace vestra::shell { class DataModule; }
namespace vestra::db { class Attachment; }

namespace vestra::ui {

// "PREENCHIMENTO DE NÚMERO SEQUENCIAL DE LIQUIDAÇÕES DE RAP PROCESSADOS": the
// chronological sequence of the liquidations of processed remainders, typed or
// copied from the previous exercise for the rows shown.
class TFrmLiqRP : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLiqRP(shell::DataModule& dm, QWidget* parent = nullptr);

    enum Coluna { cSequencia, cNempg, cNumsub, cAno, cFicha, cPoder, cOrgao, cUnidade, cData, cLocal, cFuncional,
                  cCategoria, cValor, NColunas };

    QLineEdit* edlocal() const { return m_local; }
    QLineEdit* EdFuncional() const { return m_funcional; }
    QLineEdit* EdCategoria() const { return m_categoria; }
    QLineEdit* EdtAno() const { return m_ano; }
    QLineEdit* EdNempg() const { return m_nempg; }
    QTableWidget* Grade() const { return m_grade; }
    QPlainTextEdit* Produ() const { return m_produ; }
    QPushButton* BtnAtualizar() const { return m_atualizar; }
    QPushButton* BtnPesquisar() const { return m_pesquisar; }
    const std::vector<maintenance::LinhaLiqRP>& linhas() const { return m_linhas; }
    // The rows the grid shows, in order.
    std::vector<maintenance::LinhaLiqRP> mostradas() const;

    // The previous exercise's connection; replaceable for tests.
    std::function<db::Attachment&()> conexaoAnterior;

    void atualizarSequencias();

private:
    void carregar();
    void filtrar();
    void celulaEditada(int row, int col);

    shell::DataModule& m_dm;
    std::vector<maintenance::LinhaLiqRP> m_linhas;
    std::vector<size_t> m_visiveis;
    bool m_preenchendo = false;
    QLineEdit* m_local;
    QLineEdit* m_funcional;
    QLineEdit* m_categoria;
    QLineEdit* m_ano;
    QLineEdit* m_nempg;
    QPushButton* m_pesquisar;
    QPushButton* m_atualizar;
    QTableWidget* m_grade;
    QPlainTextEdit* m_produ;
};

} // namespace vestra::ui
