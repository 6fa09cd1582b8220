/*
 * Dialog for changing the local type of each asset. It lists every asset from
 * maintenance::listarBens and colours the type cell by the asset's situation against a grouping
 * table read from a file. Text and year filters only hide grid rows, so grid row r always stays
 * m_bens[r]. A type change, typed into the Tipo column or chosen with F2 through m_escolhaTipo, is
 * stored at once by trocarTipo. That method rereads the asset and repaints its row. m_carregando,
 * set while rows are filled, keeps itemChanged from treating a fill as an edit.
 */
#include "maintenance/ui/TFrmAlteraPat.h"

#include "maintenance/ui/ErroCadastro.h"
#include "maintenance/ui/TFrmRelacionarTipoBens.h"
#include "shell/DataModule.h"
#include "shell/ui/Mensagens.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vestra::ui {

using maintenance::BemLinha;
using maintenance::SituacaoBem;

TFrmAlteraPat::TFrmAlteraPat(shell::DataModule& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    montar();
    // Both the detail code list and the grouping table are read from the folder returned for "TD".
    const QString td = m_dm.CaminhoDB(QStringLiteral("TD"));
    // If the list cannot be read, m_detalhes stays empty and mostrarDetalhe gets nothing to look
    // descriptions up in.
    if (auto d = maintenance::lerListaCodigos(td + maintenance::arquivoTipoDetalhamentoBem()))
        m_detalhes = std::move(*d);
    try {
        m_cbAno->addItem(QStringLiteral("Todos"));
        for (const QString& a : maintenance::anosAquisicao(m_dm.conexao()))
            m_cbAno->addItem(a);
    } catch (const std::exception& e) {
        mostrarErro(this, e);
    }
    // Without the grouping table every asset would look wrong: say so and
    // check the accounts only.
    try {
        // If loading fails, m_agrupamento stays empty. Every situation and warning call then
        // receives nullptr instead of the table.
        m_agrupamento = remessa::AgrupamentoBem::ler(td + remessa::AgrupamentoBem::nomeArquivo());
    } catch (const remessa::AgrupamentoBemError&) {
        mostrar(this, QStringLiteral("ATENÇÃO"), maintenance::mensagemXmlNaoEncontrado(), Icone::Aviso);
    }
    // Default chooser: opens the type window modally with the range preset and returns its current
    // type only when accepted. Closing it any other way returns no type.
    m_escolhaTipo = [this](const QString& de, const QString& ate) -> std::optional<int> {
        TFrmRelacionarTipoBens tipos(m_dm, /*transferir*/ true, this);
        tipos.definirFaixa(de, ate);
        if (tipos.exec() != QDialog::Accepted)
            return std::nullopt;
        return tipos.tipoAtual();
    };
    ler();
    m_grade->setFocus();
}

void TFrmAlteraPat::montar()
{
    setObjectName(QStringLiteral("FrmAlteraPat"));
    setWindowTitle(QStringLiteral("ALTERAÇÃO DE TIPO DO CADASTRO DE BENS"));
    resize(1100, 640);

    auto caixa = [this](const QString& nome, const QString& dica = {}) {
        auto* e = new QLineEdit(this);
        e->setObjectName(nome);
        e->setPlaceholderText(dica);
        // filtrar is connected before m_grade exists, which is why filtrar returns early on a null
        // grid.
        connect(e, &QLineEdit::textChanged, this, &TFrmAlteraPat::filtrar);
        return e;
    };
    m_edDescricao = caixa(QStringLiteral("EdDescricao"));
    m_edConta = caixa(QStringLiteral("EdConta"), QStringLiteral("Código PCASP (Ex: 1231%)"));
    m_cbAno = new QComboBox(this);
    m_cbAno->setObjectName(QStringLiteral("CbAno"));
    connect(m_cbAno, &QComboBox::currentTextChanged, this, &TFrmAlteraPat::filtrar);
    m_edGrupo = caixa(QStringLiteral("EdGrupo"));
    m_edChapa = caixa(QStringLiteral("EdChapa"));
    m_edCategoria = caixa(QStringLiteral("EdCategoria"));
    auto* filtros = new QHBoxLayout;
    const std::pair<const char*, QWidget*> rotulos[] = {{"Descrição", m_edDescricao}, {"Código PCASP", m_edConta}, {"Ano", m_cbAno},
                                                        {"Grupo", m_edGrupo},        {"Chapa", m_edChapa},       {"Categoria", m_edCategoria}};
    for (const auto& [r, w] : rotulos) {
        filtros->addWidget(new QLabel(QString::fromUtf8(r), this));
        filtros->addWidget(w, w == m_edDescricao ? 3 : 1);
    }

    m_grade = new QTableWidget(0, NColunas, this);
    m_grade->setObjectName(QStringLiteral("GrdBens"));
    m_grade->setHorizontalHeaderLabels({QStringLiteral("Tipo (F2)"), QStringLiteral("Código"), QStringLiteral("Aquisição"),
                                        QStringLiteral("Título da Conta"), QStringLiteral("Grupo"), QStringLiteral("Chapa"),
                                        QStringLiteral("Ano"), QStringLiteral("Conta PCASP"), QStringLiteral("Detalhe TCE"),
                                        QStringLiteral("Descrição"), QStringLiteral("Utilização"), QStringLiteral("Natureza"),
                                        QStringLiteral("Categoria")});
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    m_grade->installEventFilter(this);
    connect(m_grade, &QTableWidget::currentCellChanged, this, [this] { mostrarDetalhe(); });
    // Handles only user edits of the Tipo column. The UserRole data is the m_bens index stored by
    // preencherLinha.
    connect(m_grade, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (m_carregando || !it || it->column() != Tipo)
            return;
        const int linha = it->row();
        const int i = it->data(Qt::UserRole).toInt();
        bool ok = false;
        const int codigo = it->text().trimmed().toInt(&ok);
        const std::optional<int> antes = m_bens[size_t(i)].CODIGO_TIP_PAT;
        // Retyping the stored code changes nothing and stores nothing.
        if (ok && antes && *antes == codigo)
            return;
        // Empty or non-numeric text is refused. The row is repainted from m_bens on a queued call,
        // not inside this itemChanged, because preencherLinha replaces the emitting item.
        if (!ok) {
            mostrar(this, QStringLiteral("Erro"), QStringLiteral("Tipo de Bem não existe."), Icone::Erro);
            QMetaObject::invokeMethod(this, [this, linha, i] { preencherLinha(linha, m_bens[size_t(i)]); }, Qt::QueuedConnection);
            return;
        }
        // A valid code is stored through trocarTipo, queued for the same reason, since it also
        // repaints the row.
        QMetaObject::invokeMethod(this, [this, linha, codigo] { trocarTipo(linha, codigo); }, Qt::QueuedConnection);
    });

    // Legends of the row colours.
    auto legenda = [this](const QColor& cor, const QString& texto) {
        auto* l = new QLabel(texto, this);
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, cor);
        p.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(p);
        return l;
    };
    auto* legendas = new QHBoxLayout;
    legendas->addWidget(legenda(corSemConta(), QStringLiteral("Itens com Conta Contábil inexistente no quadro ContaContabilXTipoCategoriaBem do TCE")));
    legendas->addWidget(legenda(corErrado(), QStringLiteral("Itens com Tipo de Bem KOVA ou Detalhamento do TCE Errado")));

    auto* painel = new QGroupBox(QStringLiteral("Dados Detalhados do Agrupamento"), this);
    m_lblDados = new QLabel(painel);
    m_lblDados->setObjectName(QStringLiteral("LblDados"));
    m_lblDados->setTextFormat(Qt::PlainText);
    m_lblAviso = new QLabel(painel);
    m_lblAviso->setObjectName(QStringLiteral("LblAviso"));
    m_lblAviso->setWordWrap(true);
    auto* layPainel = new QVBoxLayout(painel);
    layPainel->addWidget(m_lblDados);
    layPainel->addWidget(m_lblAviso);

    auto botao = [this](const QString& nome, const QString& t) {
        auto* b = new QPushButton(t, this);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        return b;
    };
    auto* cancelar = botao(QStringLiteral("BtnCancelar"), QStringLiteral("Cancela&r"));
    auto* sair = botao(QStringLiteral("BtnSair"), QStringLiteral("Sair (Esc)"));
    connect(cancelar, &QPushButton::clicked, this, &TFrmAlteraPat::cancelar);
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(cancelar);
    rodape->addWidget(sair);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(filtros);
    lay->addWidget(m_grade, 1);
    lay->addLayout(legendas);
    lay->addWidget(painel);
    lay->addLayout(rodape);
}

void TFrmAlteraPat::ler()
{
    try {
        m_bens = maintenance::listarBens(m_dm.conexao());
    } catch (const std::exception& e) {
        m_bens.clear();
        mostrarErro(this, e);
    }
    // The flag stays set for the whole fill. preencherLinha restores this value, so it does not
    // clear it after each row.
    m_carregando = true;
    m_grade->setRowCount(0);
    m_grade->setRowCount(int(m_bens.size()));
    for (int r = 0; r < int(m_bens.size()); ++r)
        preencherLinha(r, m_bens[size_t(r)]);
    m_carregando = false;
    // Filters left in the fields are applied again to the new rows.
    filtrar();
}

void TFrmAlteraPat::preencherLinha(int r, const BemLinha& b)
{
    // Saved and restored so the call works inside ler's fill and also alone from trocarTipo or a
    // queued repaint.
    const bool antes = m_carregando;
    m_carregando = true;
    const QString v[NColunas] = {b.CODIGO_TIP_PAT ? QString::number(*b.CODIGO_TIP_PAT) : QString(),
                                 QString::number(b.CODIGO_PAT),
                                 b.DT_AQUISICAO.isValid() ? b.DT_AQUISICAO.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
                                 b.TITCO, b.CODIGO_GRU_PAT, b.CHAPA_PAT, b.ANOPAT, b.CONTA_PCASP, b.CODIGO_TCE_TIP, b.DISCR_PAT,
                                 b.TIPO_UTIL, b.TIPO_NATUR, b.CATEGORIA};
    const SituacaoBem s = maintenance::situacaoBem(b, m_agrupamento ? &*m_agrupamento : nullptr);
    for (int c = 0; c < NColunas; ++c) {
        auto* it = new QTableWidgetItem(v[c]);
        // Every cell carries its m_bens index, which the itemChanged handler reads back.
        it->setData(Qt::UserRole, r);
        if (c != Tipo)
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
        // Only the Tipo cell is painted. ContaSemCategoria gets corSemConta, any other situation
        // except Certo gets corErrado, and Certo keeps the default look.
        if (c == Tipo && s != SituacaoBem::Certo) {
            it->setBackground(s == SituacaoBem::ContaSemCategoria ? corSemConta() : corErrado());
            it->setForeground(Qt::white);
        }
        m_grade->setItem(r, c, it);
    }
    m_carregando = antes;
}

void TFrmAlteraPat::filtrar()
{
    if (!m_grade)
        return;
    const maintenance::FiltroBem f{m_edDescricao->text(), m_edConta->text(), m_cbAno->currentText(),
                                   m_edGrupo->text(),     m_edChapa->text(), m_edCategoria->text()};
    int primeira = -1;
    // Rows are only hidden, never removed or reordered, so r indexes m_bens directly.
    for (int r = 0; r < m_grade->rowCount(); ++r) {
        const bool mostra = f.aceita(m_bens[size_t(r)]);
        m_grade->setRowHidden(r, !mostra);
        if (mostra && primeira < 0)
            primeira = r;
    }
    // The current row moves to the first visible one only when there is none or it got hidden. If
    // nothing matches, the current row is left as it is.
    if (primeira >= 0 && (m_grade->currentRow() < 0 || m_grade->isRowHidden(m_grade->currentRow())))
        m_grade->setCurrentCell(primeira, Tipo);
    mostrarDetalhe();
}

std::vector<int> TFrmAlteraPat::bensVisiveis() const
{
    std::vector<int> out;
    for (int r = 0; r < m_grade->rowCount(); ++r)
        if (!m_grade->isRowHidden(r))
            out.push_back(m_bens[size_t(r)].CODIGO_PAT);
    return out;
}

bool TFrmAlteraPat::selecionarBem(int codigoPat)
{
    // Hidden rows are skipped, so an asset filtered out is reported as not found.
    for (int r = 0; r < m_grade->rowCount(); ++r)
        if (!m_grade->isRowHidden(r) && m_bens[size_t(r)].CODIGO_PAT == codigoPat) {
            m_grade->setCurrentCell(r, Tipo);
            return true;
        }
    return false;
}

SituacaoBem TFrmAlteraPat::situacao(int linha) const
{
    return maintenance::situacaoBem(m_bens[size_t(linha)], m_agrupamento ? &*m_agrupamento : nullptr);
}

void TFrmAlteraPat::mostrarDetalhe()
{
    const int r = m_grade->currentRow();
    // With no valid current row both labels are emptied.
    if (r < 0 || r >= int(m_bens.size())) {
        m_lblDados->clear();
        m_lblAviso->clear();
        return;
    }
    const BemLinha& b = m_bens[size_t(r)];
    m_lblDados->setText(QStringLiteral("Conta: %1 - %2\nNatureza: %3   Utilização: %4   Categoria: %5\nDetalhamento: %6 - %7")
                            .arg(b.CONTA_PCASP, b.TITCO, b.TIPO_NATUR, b.TIPO_UTIL, b.CATEGORIA, b.CODIGO_TCE_TIP,
                                 maintenance::descricaoDetalhe(b.CODIGO_TCE_TIP, m_detalhes)));
    const maintenance::AvisoBem aviso = maintenance::avisoBem(b, m_agrupamento ? &*m_agrupamento : nullptr);
    m_lblAviso->setText(aviso.texto);
    QPalette p = m_lblAviso->palette();
    // Black when there is no error. Plain red when the error comes with an empty category, and a
    // lighter red for any other error.
    p.setColor(QPalette::WindowText, !aviso.erro ? QColor(Qt::black) : (b.CATEGORIA.isEmpty() ? QColor(Qt::red) : QColor(255, 110, 110)));
    m_lblAviso->setPalette(p);
}

void TFrmAlteraPat::trocarTipo(int linha, int codigoTip)
{
    if (linha < 0 || linha >= int(m_bens.size()))
        return;
    const int codigoPat = m_bens[size_t(linha)].CODIGO_PAT;
    try {
        maintenance::gravarTipoDoBem(m_dm.conexao(), codigoPat, codigoTip);
        // The stored record is reread, so the row shows what the database now holds. If the read
        // returns nothing, the old line is kept.
        if (auto b = maintenance::lerBem(m_dm.conexao(), codigoPat))
            m_bens[size_t(linha)] = *b;
    } catch (const maintenance::BensError& e) {
        // "Tipo de Bem não existe.": the change is refused, the row shows the stored type.
        mostrar(this, QStringLiteral("Erro"), e.message(), Icone::Erro);
    } catch (const std::exception& e) {
        mostrarErroCadastro(this, m_dm, e);
    }
    // Runs on success and on failure alike, so a refused change shows the stored type again.
    preencherLinha(linha, m_bens[size_t(linha)]);
    mostrarDetalhe();
}

void TFrmAlteraPat::transferirTipo()
{
    const int r = m_grade->currentRow();
    if (r < 0 || !m_escolhaTipo)
        return;
    const BemLinha& b = m_bens[size_t(r)];
    QString de, ate;
    // The range comes from the grouping table for the asset's nature and category. Without the
    // table or a matching range, de and ate stay empty and the chooser gets no preset.
    if (m_agrupamento)
        if (const auto faixa = maintenance::faixaDetalhamento(*m_agrupamento, b.TIPO_NATUR, b.CATEGORIA)) {
            de = QString::number(faixa->first);
            ate = QString::number(faixa->second);
        }
    // Nothing is stored when no type is chosen.
    if (const auto tipo = m_escolhaTipo(de, ate))
        trocarTipo(r, *tipo);
}

void TFrmAlteraPat::cancelar()
{
    for (QLineEdit* e : {m_edDescricao, m_edConta, m_edGrupo, m_edChapa, m_edCategoria})
        e->clear();
    m_cbAno->setCurrentIndex(0);
    ler();
}

bool TFrmAlteraPat::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == m_grade && ev->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(ev);
        // F2 on the grid opens the type chooser and is consumed. Insert is swallowed so the grid
        // never acts on it.
        if (k->key() == Qt::Key_F2) {
            transferirTipo();
            return true;
        }
        if (k->key() == Qt::Key_Insert)
            return true;
    }
    return QDialog::eventFilter(obj, ev);
}

} // namespace vestra::ui
