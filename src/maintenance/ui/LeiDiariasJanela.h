#pragma once
#include "maintenance/LeiAto.h"
#include <QDialog>
#include <QPointer>
#include <QStyledItemDelegate>

class QTableWidget;

namespace vestra::shell { class DataModule; }

namespace vestra::ui {

// Editors of the per-diem grid: masked dates, the two choice lists, digits
// for years and the field widths of the file. Remembers the editor open, so
// the window can store what is being typed before saving.
class DelegadoLeiDiarias : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    // Writes the open editor's text into the grid and closes it.
    void encerrarEdicao();

private:
    mutable QPointer<QWidget> m_editor;
};

// "  Cadastro de Lei de Diárias": the per-diem laws kept in the file
// "LeiDiarias2013.xml" of the workstation folder, merged into the registry of
// laws and acts at its refresh.
class TFrmLeiDiarias : public QDialog {
    Q_OBJECT
public:
    enum Coluna { Lei, AnoLei, Data, DataPubLei, NumeroAto, AnoAto, TipoDocumento, TipoLei, NColunas };

    explicit TFrmLeiDiarias(shell::DataModule& dm, QWidget* parent = nullptr);
    TFrmLeiDiarias(const QString& arquivo, QWidget* parent = nullptr);

    QTableWidget* Grade() const { return m_grade; }
    const QString& arquivo() const { return m_arquivo; }
    bool modificado() const { return m_modificado; }

    void novaLinha();
    bool salvar();
    void cancelar();
    void excluirLinha();
    // The laws typed in the grid (rows left wholly blank are not laws).
    // Empty with a message shown when a date cannot be read.
    std::optional<std::vector<maintenance::LeiDiaria>> leis(std::vector<int>* linhas = nullptr) const;

    static const QStringList& tiposLei();
    static const QStringList& tiposDocumento();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void montar();
    void ler();
    bool linhaEmBranco(int linha) const;

    QString m_arquivo;
    QTableWidget* m_grade = nullptr;
    DelegadoLeiDiarias* m_delegado = nullptr;
    bool m_modificado = false;
    bool m_carregando = false;
};

} // namespace vestra::ui
