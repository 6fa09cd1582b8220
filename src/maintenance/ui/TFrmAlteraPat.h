#pragma once
#include "maintenance/Bens.h"
#include "remessa/layouts/Patrimonio.h"

#include <QColor>
#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTableWidgetItem;

namespace vestra::shell { class DataModule; }

namespace vestra::ui {

// "ALTERAÇÃO DE TIPO DO CADASTRO DE BENS": the assets with the court class
// they get (nature, category, detail and use), painted when the account has
// no court category or the class is not in the court's grouping table; an
// asset may be moved to another local type, stored at once.
class TFrmAlteraPat : public QDialog {
    Q_OBJECT
public:
    enum Coluna { Tipo, Codigo, Aquisicao, Titulo, Grupo, Chapa, Ano, Conta, DetalheTce, Descricao, Utilizacao, Natureza, Categoria, NColunas };

    explicit TFrmAlteraPat(shell::DataModule& dm, QWidget* parent = nullptr);

    static QColor corSemConta() { return QColor(255, 128, 0); }
    static QColor corErrado() { return QColor(200, 0, 0); }

    QTableWidget* Grade() const { return m_grade; }
    QLineEdit* EdDescricao() const { return m_edDescricao; }
    QLineEdit* EdConta() const { return m_edConta; }
    QComboBox* CbAno() const { return m_cbAno; }
    QLineEdit* EdGrupo() const { return m_edGrupo; }
    QLineEdit* EdChapa() const { return m_edChapa; }
    QLineEdit* EdCategoria() const { return m_edCategoria; }
    QLabel* LblAviso() const { return m_lblAviso; }
    bool agrupamentoCarregado() const { return m_agrupamento.has_value(); }

    std::vector<int> bensVisiveis() const;
    bool selecionarBem(int codigoPat);
    maintenance::SituacaoBem situacao(int linha) const;

    // How the type window is asked for a type, with the allowed range
    // preset (the tests answer it).
    using EscolhaTipo = std::function<std::optional<int>(const QString& de, const QString& ate)>;
    void definirEscolhaTipo(EscolhaTipo e) { m_escolhaTipo = std::move(e); }
    void transferirTipo(); // F2
    void cancelar();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void montar();
    void ler();
    void preencherLinha(int r, const maintenance::BemLinha& b);
    void filtrar();
    void mostrarDetalhe();
    void trocarTipo(int linha, int codigoTip);

    shell::DataModule& m_dm;
    std::vector<maintenance::BemLinha> m_bens;
    std::vector<maintenance::CodigoDescricao> m_detalhes;
    std::optional<remessa::AgrupamentoBem> m_agrupamento;
    QTableWidget* m_grade = nullptr;
    QLineEdit* m_edDescricao = nullptr;
    QLineEdit* m_edConta = nullptr;
    QComboBox* m_cbAno = nullptr;
    QLineEdit* m_edGrupo = nullptr;
    QLineEdit* m_edChapa = nullptr;
    QLineEdit* m_edCategoria = nullptr;
    QLabel* m_lblDados = nullptr;
    QLabel* m_lblAviso = nullptr;
    EscolhaTipo m_escolhaTipo;
    bool m_carregando = false;
};

} // namespace vestra::ui
