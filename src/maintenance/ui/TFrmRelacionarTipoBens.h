#pragma once
#include "maintenance/Bens.h"

#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace vestra::shell { class DataModule; }

namespace vestra::ui {

// "RELAÇÃO DE TIPO DE BEM DO KOVA COM DETALHAMENTO DO TCE": gives each local
// asset type its court detail code. Edits are held until "&Salvar", which
// stores them all in one transaction. Opened from the asset window it also
// offers "&Transferir Tipo", which returns the current type.
class TFrmRelacionarTipoBens : public QDialog {
    Q_OBJECT
public:
    enum Coluna { CodigoTce, Codigo, Descricao, NColunas };

    TFrmRelacionarTipoBens(shell::DataModule& dm, bool transferir = false, QWidget* parent = nullptr);

    QTableWidget* Grade() const { return m_grade; }
    QLineEdit* EdDescricao() const { return m_edDescricao; }
    QLineEdit* EdDe() const { return m_edDe; }
    QLineEdit* EdAte() const { return m_edAte; }
    QLineEdit* EdCodigo() const { return m_edCodigo; }
    QPushButton* BtnTransferir() const { return m_btnTransferir; }
    QLabel* LblDetalhe() const { return m_lblDetalhe; }
    bool xmlEncontrado() const { return m_detalhes.has_value(); }

    // Presets the court-code range (the asset window's allowed range).
    void definirFaixa(const QString& de, const QString& ate);
    std::vector<int> tiposVisiveis() const;
    bool selecionarTipo(int codigoTip);
    // CODIGO_TIP of the current row.
    std::optional<int> tipoAtual() const;
    // Whether the court code cell of a row is painted as wrong.
    bool pintadoErrado(int linha) const;

    // How the pick list is asked for a court code (the tests answer it).
    using Escolha = std::function<std::optional<int>(const QString& arquivo, const QString& titulo, const QString& status)>;
    void definirEscolha(Escolha e) { m_escolha = std::move(e); }
    void escolherDetalhe(); // F2

    bool salvar();
    void voltar();
    void limpar();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void montar();
    void ler();
    void filtrar();
    void pintar(int linha);
    void mostrarDetalhe();

    shell::DataModule& m_dm;
    QString m_arquivoDetalhes;
    std::optional<std::vector<maintenance::CodigoDescricao>> m_detalhes;
    std::vector<maintenance::TipoBem> m_tipos;
    QTableWidget* m_grade = nullptr;
    QLineEdit* m_edDescricao = nullptr;
    QLineEdit* m_edDe = nullptr;
    QLineEdit* m_edAte = nullptr;
    QLineEdit* m_edCodigo = nullptr;
    QLabel* m_lblDetalhe = nullptr;
    QPushButton* m_btnTransferir = nullptr;
    Escolha m_escolha;
    bool m_carregando = false;
};

} // namespace vestra::ui
