#pragma once
#include "maintenance/TabelasPPA.h"

#include <QDialog>
#include <optional>
#include <vector>

class QTableWidget;

namespace vestra::shell { class DataModule; }

namespace vestra::ui {

// "  Cadastro de  Indicadores de Exercícios Anteriores": a free register of
// indicators of plans older than 2013, kept in a local file of the
// workstation folder and rewritten whole by "&Salvar".
class TFrmIndicadorExercicioAnterior : public QDialog {
    Q_OBJECT
public:
    enum Coluna {
        EntidadeTCE, CodigoIndicador, Descricao, DataBase, TipoMovimento, DataMovimento, TipoIndicador, NaturezaIndicador,
        TipoPublicoAlvo, UnidadeMedida, MedidaInicial, CtrlLeiAtoMovimento, NotaExplicativa, MedidaEsperada, Objet_Milenio,
        Programa, NColunas
    };

    explicit TFrmIndicadorExercicioAnterior(shell::DataModule& dm, QWidget* parent = nullptr);
    explicit TFrmIndicadorExercicioAnterior(const QString& arquivo, QWidget* parent = nullptr);

    QTableWidget* Grade() const { return m_grade; }
    const QString& arquivo() const { return m_arquivo; }
    bool modificado() const { return m_modificado; }
    // False when the file exists but could not be read: saving is then refused
    // so that the register is never replaced by an empty one.
    bool legivel() const { return m_legivel; }

    void novaLinha();
    bool salvar();
    // True when the edits were dropped (or there were none).
    bool cancelar();
    void sair();
    void excluirLinha();
    void ajuda();
    // What the pickers (F4 to F7) put in the current row.
    void aplicarTipoNatureza(const maintenance::TipoNatureza& par);
    void aplicarCodigo(Coluna coluna, int codigo);
    // The rows as typed; nothing (with a message) when a value cannot be read.
    std::optional<std::vector<maintenance::IndicadorAnterior>> linhas();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void montar();
    void ler();
    int linhaAtual();

    QString m_arquivo;
    QTableWidget* m_grade = nullptr;
    bool m_modificado = false;
    bool m_carregando = false;
    bool m_legivel = true;
};

} // namespace vestra::ui
