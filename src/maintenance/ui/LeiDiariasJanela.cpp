/*
 * Edits the per-diem laws kept in a file, not in the database. TFrmLeiDiarias loads the file into
 * a QTableWidget, with one row per law. DelegadoLeiDiarias provides each column's editor: a masked
 * date, a year of up to four digits, a fixed list, or text of up to ten characters. On save, the
 * non-blank rows become LeiDiaria values, dates are parsed and each law is checked before the
 * whole list is written. `m_carregando` keeps programmatic fills from setting `m_modificado`, and
 * the cancel question depends on that flag. Any open editor is committed through `encerrarEdicao`
 * before cells are read.
 */
#include "maintenance/ui/LeiDiariasJanela.h"

#include "shell/DataModule.h"
#include "shell/ErrorTranslator.h"
#include "shell/ui/Mensagens.h"

#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vestra::ui {

using maintenance::LeiDiaria;

namespace {

const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

// These sort columns into dates, years and fixed lists; the delegate uses them to pick and read
// editors.
bool ehData(int c) { return c == TFrmLeiDiarias::Data || c == TFrmLeiDiarias::DataPubLei; }
bool ehAno(int c) { return c == TFrmLeiDiarias::AnoLei || c == TFrmLeiDiarias::AnoAto; }
bool ehLista(int c) { return c == TFrmLeiDiarias::TipoDocumento || c == TFrmLeiDiarias::TipoLei; }

// A masked date with nothing typed ("  /  /    ") is no date.
bool dataEmBranco(const QString& t)
{
    // Slashes are dropped and the rest trimmed, so a date holding only separators is blank. A
    // partly typed date such as "12/  /    " is not blank.
    QString s = t;
    s.remove(QChar('/'));
    return s.trimmed().isEmpty();
}

// An invalid date shows as an empty cell.
QString textoData(const QDate& d) { return d.isValid() ? d.toString(kFormatoData) : QString(); }

} // namespace

// ---------------------------------------------------------------------------
// DelegadoLeiDiarias

QWidget* DelegadoLeiDiarias::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const int c = index.column();
    QWidget* ed = nullptr;
    if (ehLista(c)) {
        auto* cb = new QComboBox(parent);
        // The type-of-law column offers its own list; the type-of-document column offers the
        // document list.
        cb->addItems(c == TFrmLeiDiarias::TipoLei ? TFrmLeiDiarias::tiposLei() : TFrmLeiDiarias::tiposDocumento());
        ed = cb;
    } else {
        auto* le = new QLineEdit(parent);
        if (ehData(c))
            le->setInputMask(QStringLiteral("99/99/9999;_"));
        else if (ehAno(c))
            le->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), le));
        else
            le->setMaxLength(10);
        ed = le;
    }
    // Only the most recently created editor is remembered, for encerrarEdicao.
    m_editor = ed;
    return ed;
}

void DelegadoLeiDiarias::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString v = index.data(Qt::EditRole).toString();
    if (auto* cb = qobject_cast<QComboBox*>(editor))
        cb->setCurrentIndex(cb->findText(v));
    else if (auto* le = qobject_cast<QLineEdit*>(editor))
        le->setText(v);
}

void DelegadoLeiDiarias::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    QString v;
    if (auto* cb = qobject_cast<QComboBox*>(editor))
        v = cb->currentText();
    else if (auto* le = qobject_cast<QLineEdit*>(editor))
        v = ehData(index.column()) && dataEmBranco(le->text()) ? QString() : le->text().trimmed();
    // The cell is written only on a real change, so opening and closing an editor does not raise
    // itemChanged and mark the grid modified.
    if (model->data(index, Qt::EditRole).toString() != v)
        model->setData(index, v, Qt::EditRole);
}

void DelegadoLeiDiarias::encerrarEdicao()
{
    // If an editor has been created, its text is pushed into the cell and the editor is closed.
    // This lets saving, cancelling and adding a row see what was typed.
    if (QWidget* ed = m_editor) {
        emit commitData(ed);
        emit closeEditor(ed, QAbstractItemDelegate::NoHint);
    }
}

// ---------------------------------------------------------------------------
// TFrmLeiDiarias

const QStringList& TFrmLeiDiarias::tiposLei()
{
    // Cells store the whole entry, e.g. "2 - Concessão de Diária", not just the number.
    static const QStringList l = {QStringLiteral("1 - Autorização de Diária"), QStringLiteral("2 - Concessão de Diária")};
    return l;
}

const QStringList& TFrmLeiDiarias::tiposDocumento()
{
    static const QStringList l = {QStringLiteral("1 - Lei Ordinária"), QStringLiteral("3 - Decreto"),
                                  QStringLiteral("4 - Ato de Consórcio"), QStringLiteral("5 - Resolução"),
                                  QStringLiteral("6 - Portaria")};
    return l;
}

// The file path comes from the shell's path for "D", the same derivation TFrmLeiAto uses for its
// refresh.
TFrmLeiDiarias::TFrmLeiDiarias(shell::DataModule& dm, QWidget* parent)
    : TFrmLeiDiarias(maintenance::caminhoLeiDiarias(dm.CaminhoDB(QStringLiteral("D"))), parent)
{
}

TFrmLeiDiarias::TFrmLeiDiarias(const QString& arquivo, QWidget* parent) : QDialog(parent), m_arquivo(arquivo)
{
    montar();
    // The file is made empty the first time the window opens.
    if (!QFile::exists(m_arquivo)) {
        try {
            // A missing file is created with no laws. If that fails, the error is shown and ler
            // still runs.
            maintenance::gravarLeiDiarias(m_arquivo, {});
        } catch (const maintenance::LeiAtoError& e) {
            mostrar(this, QStringLiteral("Erro"), e.message(), Icone::Erro);
        }
    }
    ler();
}

void TFrmLeiDiarias::montar()
{
    setObjectName(QStringLiteral("FrmLeiDiarias"));
    setWindowTitle(QStringLiteral("  Cadastro de Lei de Diárias"));
    resize(980, 420);

    m_grade = new QTableWidget(0, NColunas, this);
    m_grade->setObjectName(QStringLiteral("GrdLeiDiarias"));
    m_grade->setHorizontalHeaderLabels({QStringLiteral("Número da Lei"), QStringLiteral("Ano da Lei"),
                                        QStringLiteral("Data da Lei"), QStringLiteral("Data de Publicação da Lei"),
                                        QStringLiteral("Número do Ato"), QStringLiteral("Ano do Ato"),
                                        QStringLiteral("Tipo de Documento"), QStringLiteral("Tipo da Lei")});
    m_delegado = new DelegadoLeiDiarias(m_grade);
    m_grade->setItemDelegate(m_delegado);
    m_grade->setAlternatingRowColors(true);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing start an edit. Keys reach the event filter only while no editor is
    // open.
    m_grade->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    m_grade->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    m_grade->installEventFilter(this);

    auto botao = [this](const QString& nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        return b;
    };
    auto* salvar = botao(QStringLiteral("BtnSalvar"), QStringLiteral("&Salvar"));
    auto* cancelar = botao(QStringLiteral("BtnCancelar"), QStringLiteral("Cancela&r"));
    auto* sair = botao(QStringLiteral("BtnSair"), QStringLiteral("Sair (Esc)"));

    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(salvar);
    rodape->addWidget(cancelar);
    rodape->addWidget(sair);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_grade, 1);
    lay->addLayout(rodape);

    connect(salvar, &QPushButton::clicked, this, &TFrmLeiDiarias::salvar);
    connect(cancelar, &QPushButton::clicked, this, &TFrmLeiDiarias::cancelar);
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);
    // setItem also raises itemChanged, so fills done under `m_carregando` do not count as edits.
    connect(m_grade, &QTableWidget::itemChanged, this, [this] {
        if (!m_carregando)
            m_modificado = true;
    });
}

void TFrmLeiDiarias::ler()
{
    std::vector<LeiDiaria> leis;
    try {
        // On a read error the list stays empty, so the grid is cleared after the message.
        leis = maintenance::lerLeiDiarias(m_arquivo);
    } catch (const maintenance::LeiAtoError& e) {
        mostrar(this, QStringLiteral("Erro"), e.message(), Icone::Erro);
    }
    m_carregando = true;
    // Setting the count to zero first deletes the old items before the new rows are filled.
    m_grade->setRowCount(0);
    m_grade->setRowCount(int(leis.size()));
    for (int r = 0; r < int(leis.size()); ++r) {
        const LeiDiaria& l = leis[size_t(r)];
        // Values follow the header labels' column order.
        const QString valores[NColunas] = {l.Lei,       l.AnoLei, textoData(l.Data), textoData(l.DataPubLei),
                                           l.NumeroAto, l.AnoAto, l.TipoDocumento,   l.TipoLei};
        for (int c = 0; c < NColunas; ++c)
            m_grade->setItem(r, c, new QTableWidgetItem(valores[c]));
    }
    m_carregando = false;
    // A fresh load starts unmodified, so cancel asks nothing until the user edits.
    m_modificado = false;
    if (m_grade->rowCount() > 0)
        m_grade->setCurrentCell(0, 0);
}

void TFrmLeiDiarias::novaLinha()
{
    // An open editor is committed first, so its text is not lost when rows change.
    m_delegado->encerrarEdicao();
    const int r = m_grade->rowCount();
    m_carregando = true;
    m_grade->insertRow(r);
    // Every cell gets an item so later reads find one; the insert is not counted as an edit.
    for (int c = 0; c < NColunas; ++c)
        m_grade->setItem(r, c, new QTableWidgetItem);
    m_carregando = false;
    m_grade->setCurrentCell(r, 0);
}

bool TFrmLeiDiarias::linhaEmBranco(int r) const
{
    // A negative row counts as not blank. On an empty grid (last row -1), Insert therefore still
    // adds a row.
    if (r < 0)
        return false;
    for (int c = 0; c < NColunas; ++c)
        if (m_grade->item(r, c) && !m_grade->item(r, c)->text().trimmed().isEmpty())
            return false;
    return true;
}

std::optional<std::vector<LeiDiaria>> TFrmLeiDiarias::leis(std::vector<int>* linhas) const
{
    // Blank rows are skipped. When `linhas` is given, it gets the grid row of each law in the same
    // order, so callers can point back at a row.
    std::vector<LeiDiaria> out;
    for (int r = 0; r < m_grade->rowCount(); ++r) {
        if (linhaEmBranco(r))
            continue;
        QString v[NColunas];
        for (int c = 0; c < NColunas; ++c)
            v[c] = m_grade->item(r, c) ? m_grade->item(r, c)->text().trimmed() : QString();
        LeiDiaria l;
        l.Lei = v[Lei];
        l.AnoLei = v[AnoLei];
        l.NumeroAto = v[NumeroAto];
        l.AnoAto = v[AnoAto];
        l.TipoDocumento = v[TipoDocumento];
        l.TipoLei = v[TipoLei];
        for (int c : {int(Data), int(DataPubLei)}) {
            if (v[c].isEmpty())
                continue;
            // Dates must parse as dd/MM/yyyy. For example, "31/02/2020" is invalid: the cursor
            // moves to that cell, the message comes from the conversion-error translation, and no
            // list is returned.
            const QDate d = QDate::fromString(v[c], kFormatoData);
            if (!d.isValid()) {
                const shell::Translation t = shell::traduzirExcecao(
                    {shell::ErrorKind::Conversion, QStringLiteral("'%1' is not a valid date").arg(v[c]), 0});
                m_grade->setCurrentCell(r, c);
                // The method is const, but the message needs a non-const parent widget.
                mostrar(const_cast<TFrmLeiDiarias*>(this), t.caption, t.text, iconeDe(t.icon));
                return std::nullopt;
            }
            (c == Data ? l.Data : l.DataPubLei) = d;
        }
        out.push_back(l);
        if (linhas)
            linhas->push_back(r);
    }
    return out;
}

bool TFrmLeiDiarias::salvar()
{
    m_delegado->encerrarEdicao();
    std::vector<int> linhas;
    const auto leis = this->leis(&linhas);
    if (!leis)
        return false;
    // Every row is checked, not only the one being typed: a row left wrong
    // earlier would otherwise reach the file.
    for (size_t i = 0; i < leis->size(); ++i) {
        const QString erro = maintenance::validarLeiDiaria((*leis)[i]);
        if (!erro.isEmpty()) {
            // The cursor goes to the type-of-document cell of the failing row, whichever field
            // failed.
            m_grade->setCurrentCell(linhas[i], TipoDocumento);
            mostrar(this, QStringLiteral("Erro de Digitação"), erro, Icone::Erro);
            return false;
        }
    }
    try {
        maintenance::gravarLeiDiarias(m_arquivo, *leis);
    } catch (const maintenance::LeiAtoError& e) {
        mostrar(this, QStringLiteral("Erro"), e.message(), Icone::Erro);
        return false;
    }
    // The modified flag is cleared only after the file was written.
    m_modificado = false;
    mostrar(this, tituloAplicacao(), QStringLiteral("Dados Salvos com Sucesso"));
    return true;
}

void TFrmLeiDiarias::cancelar()
{
    m_delegado->encerrarEdicao();
    // With nothing changed, cancelling neither asks nor reloads; otherwise confirming reloads the
    // file.
    if (!m_modificado)
        return;
    if (!perguntar(this, QStringLiteral("Deseja Cancelar?"), QStringLiteral("Deseja realmente cancelar a digitação sem salvar")))
        return;
    ler();
}

void TFrmLeiDiarias::excluirLinha()
{
    const int r = m_grade->currentRow();
    if (r < 0)
        return;
    if (!perguntar(this, QStringLiteral("Deseja Excluir:"), QStringLiteral("Deseja realmente excluir esse registro")))
        return;
    // The row leaves only the grid; the file changes on the next save.
    m_grade->removeRow(r);
    m_modificado = true;
}

bool TFrmLeiDiarias::eventFilter(QObject* obj, QEvent* ev)
{
    // Keys typed into an open editor go to the editor, not here.
    if (obj == m_grade && ev->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(ev);
        // Delete removes the current row, after the question.
        if (k->key() == Qt::Key_Delete) {
            excluirLinha();
            return true;
        }
        // As in any grid of the system: Insert, or Down on the last row, adds a law.
        const int ultima = m_grade->rowCount() - 1;
        // Example: with 3 rows and row 2 current, Down makes ultima 2. A row is added unless row 2
        // is blank, and the key is consumed either way, so the cursor does not move past the end.
        if (k->key() == Qt::Key_Insert || (k->key() == Qt::Key_Down && m_grade->currentRow() == ultima)) {
            if (!linhaEmBranco(ultima))
                novaLinha();
            return true;
        }
    }
    // All other events take the normal path.
    return QDialog::eventFilter(obj, ev);
}

} // namespace vestra::ui
