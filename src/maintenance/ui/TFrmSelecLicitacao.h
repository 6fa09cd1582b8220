#pragma once
#include "maintenance/AjustesLicitacao.h"

#include <QDialog>
#include <QWidget>
#include <optional>
#include <vector>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace vestra::shell { class DataModule; }

namespace vestra::ui {

// A procurement list with the common filter boxes ("Num.Licit.", "Ano",
// "Modalidade", "Num.Modalidade", "&Pesquisar"), the grid and the object of
// the current procurement below it. The filter runs on the rows in memory.
class ListaLicitacoes : public QWidget {
    Q_OBJECT
public:
    ListaLicitacoes(shell::DataModule& dm, maintenance::ListaLicitacao tipo, QWidget* parent);

    enum Coluna { cEnvio, cProclic, cModalidade, cNumpro, cAno, cSituacao, cData, NColunas };

    void carregar();
    void pesquisar();
    void limpar();
    QLineEdit* EdNumLicit() const { return m_numLicit; }
    QLineEdit* EdAno() const { return m_ano; }
    QComboBox* CbModalidade() const { return m_modalidade; }
    QLineEdit* EdNumModalidade() const { return m_numModalidade; }
    QPushButton* BtnPesquisar() const { return m_pesquisar; }
    QTableWidget* Grade() const { return m_grade; }
    QPlainTextEdit* Objeto() const { return m_discr; }
    // The procurement shown at a grid row (or the current one).
    maintenance::LicitacaoLista* linha(int row);
    maintenance::LicitacaoLista* atual();
    // Shows the rows again (after a row changed).
    void mostrar();

signals:
    void celulaClicada(int row, int col);
    void envioEditado(int row, const QString& texto);

private:
    shell::DataModule& m_dm;
    maintenance::ListaLicitacao m_tipo;
    std::vector<maintenance::LicitacaoLista> m_linhas;
    std::vector<size_t> m_visiveis;
    maintenance::FiltroLicitacao m_filtro;
    bool m_preenchendo = false;
    QLineEdit* m_numLicit;
    QLineEdit* m_ano;
    QComboBox* m_modalidade;
    QLineEdit* m_numModalidade;
    QPushButton* m_pesquisar;
    QTableWidget* m_grade;
    QPlainTextEdit* m_discr;
};

// "Licitações": picks a procurement (the publication bodies window uses it).
class TFrmSelecLicitacao : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSelecLicitacao(shell::DataModule& dm, QWidget* parent = nullptr);
    ListaLicitacoes* lista() const { return m_lista; }
    QPushButton* BtnOk() const { return m_ok; }
    std::optional<maintenance::LicitacaoLista> escolhida() const { return m_escolhida; }

private:
    void confirmar();
    ListaLicitacoes* m_lista;
    QPushButton* m_ok;
    std::optional<maintenance::LicitacaoLista> m_escolhida;
};

} // namespace vestra::ui
