#pragma once
#include "maintenance/AcaoRevisao.h"

#include <QDialog>
#include <vector>

class QLineEdit;
class QTableWidget;
class QTableWidgetItem;
class QWidget;

namespace vestra::shell { class DataModule; }

namespace vestra::ui {

// "  ALTERAÇÃO DE AÇÕES": per action of the plan, the month it is sent again,
// the type of its first movement and the various law it was created under.
// Each change of those three columns is stored at once, alone.
class TFrmAcao : public QDialog {
    Q_OBJECT
public:
    enum Coluna { EnvioMes, TipoMov, CodLeiDiversa, CodigoAcao, Programa, Funcao, SubFuncao, Natureza, NomeAcao, CodLei, NColunas };

    explicit TFrmAcao(shell::DataModule& dm, QWidget* parent = nullptr);

    QTableWidget* GrdAcao() const { return m_grade; }
    QTableWidget* GrdTipoMov() const { return m_gradeTipos; }
    QTableWidget* GrdLeis() const { return m_gradeLeis; }
    QWidget* PnlTipoMov() const { return m_painelTipos; }
    QLineEdit* EdPrograma() const { return m_edPrograma; }
    QLineEdit* EdNome() const { return m_edNome; }
    QLineEdit* EdFuncao() const { return m_edFuncao; }
    QLineEdit* EdSubFuncao() const { return m_edSubFuncao; }

    // The action codes shown, top to bottom.
    std::vector<int> acoesVisiveis() const;
    // Selects the row of an action (false when it is not shown).
    bool selecionarAcao(int codacao);

    void cancelar();
    void mostrarTipos();
    void escolherTipo(int linhaTipo);
    void escolherLei(int linhaLei);

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void montar();
    void ler();
    // Fills the grid from m_acoes, keeping the action `codAtual` (a code, as
    // the list may have been read again) current; -1 keeps the current row's.
    void preencher(int codAtual = -1);
    void filtrar();
    int acaoAtual() const; // index into m_acoes, -1 when none
    void gravar(const maintenance::MarcasAcao& marcas);
    void celulaAlterada(QTableWidgetItem* item);

    shell::DataModule& m_dm;
    std::vector<maintenance::AcaoLinha> m_acoes;
    std::vector<maintenance::LeiAcao> m_leis;
    QTableWidget* m_grade = nullptr;
    QTableWidget* m_gradeTipos = nullptr;
    QTableWidget* m_gradeLeis = nullptr;
    QWidget* m_painelTipos = nullptr;
    QLineEdit* m_edPrograma = nullptr;
    QLineEdit* m_edNome = nullptr;
    QLineEdit* m_edFuncao = nullptr;
    QLineEdit* m_edSubFuncao = nullptr;
    bool m_carregando = false;
};

} // namespace vestra::ui
