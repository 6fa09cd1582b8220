/*
 * Dialog that edits the key BLOCO_NOTAS of section Vestra2013 in the INI file given at
 * construction. The value is read again from the file each time the dialog is shown, so edits that
 * were never saved are gone when it reopens. The "..." button fills the field from a file dialog.
 * Salvar writes the key at once and tells the user the result. The dialog stays open after saving.
 */
#include "shell/ui/CaminhoNotas.h"
#include "shell/IniFile.h"
#include "shell/Settings.h"
#include "shell/ui/Mensagens.h"
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vestra::ui {

TfrmCaminhoNotas::TfrmCaminhoNotas(const QString& iniPath, QWidget* parent) : QDialog(parent), m_iniPath(iniPath)
{
    setObjectName(QStringLiteral("frmCaminhoNotas"));
    setWindowTitle(QStringLiteral("Bloco de Notas"));
    auto* banner = new QLabel(QStringLiteral("  Selecione o Aplicativo de Edição de Texto para Visualizar os Arquivos"), this);
    banner->setObjectName(QStringLiteral("lblBanner"));
    banner->setStyleSheet(QStringLiteral("background: #006666; color: white; font-weight: bold; padding: 8px;"));
    auto* explica = new QLabel(QStringLiteral("Selecione o Caminho do Aplicativo para Visualizar o Conteúdo do Arquivo Gerado,\n"
                                              "para visualizar o arquivo basta dar um duplo clique no arquivo desejado\n"
                                              "\n"
                                              "Ex: C:\\windows\\notepad.exe"),
                               this);
    explica->setObjectName(QStringLiteral("lblExplicacao"));

    auto* grupo = new QGroupBox(QStringLiteral(" Salvo Arquivos em: "), this);
    m_caminho = new QLineEdit(grupo);
    m_caminho->setObjectName(QStringLiteral("edCaminho"));
    m_abrir = new QPushButton(QStringLiteral("..."), grupo);
    m_abrir->setObjectName(QStringLiteral("btnAbrir"));
    auto* gl = new QHBoxLayout(grupo);
    gl->addWidget(m_caminho, 1);
    gl->addWidget(m_abrir);

    m_ok = new QPushButton(QStringLiteral("&Salvar"), this);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    auto* bl = new QHBoxLayout;
    bl->addStretch(1);
    bl->addWidget(m_ok);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(banner);
    lay->addWidget(explica);
    lay->addWidget(grupo);
    lay->addLayout(bl);
    resize(560, 240);

    connect(m_abrir, &QPushButton::clicked, this, &TfrmCaminhoNotas::abrir);
    // Both outcomes of salvar are reported by a message box and neither closes the dialog.
    connect(m_ok, &QPushButton::clicked, this, [this] { salvar(); });
}

void TfrmCaminhoNotas::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    const shell::IniFile ini(m_iniPath);
    // The file is read on every show, not once in the constructor, so the field reflects changes
    // made elsewhere since the last show.
    m_caminho->setText(ini.value(shell::ini::kSectionVestra, shell::ini::kBlocoNotas));
}

void TfrmCaminhoNotas::abrir()
{
    // The dialog starts from the current field text and offers executables first. A cancelled
    // dialog returns empty text and leaves the field as it was.
    const QString f = QFileDialog::getOpenFileName(this, QString(), m_caminho->text(), QStringLiteral("Aplicativos (*.exe);;Todos (*)"));
    // On Windows, for example, "C:/Windows/notepad.exe" is stored as "C:\Windows\notepad.exe".
    if (!f.isEmpty())
        m_caminho->setText(QDir::toNativeSeparators(f));
}

bool TfrmCaminhoNotas::salvar()
{
    // Builds a new IniFile on each save, so the write goes to the file at m_iniPath as it is now.
    shell::IniFile ini(m_iniPath);
    if (!ini.setValue(shell::ini::kSectionVestra, shell::ini::kBlocoNotas, m_caminho->text())) {
        QString texto = ini.errorString();
        // When IniFile gives no error text, invalidMessage supplies one for the path.
        if (texto.isEmpty())
            texto = shell::IniFile::invalidMessage(m_iniPath);
        mostrar(this, QStringLiteral("Atenção"), texto, Icone::Erro);
        return false;
    }
    mostrar(this, tituloAplicacao(), QStringLiteral("Parâmetro Salvo Com Sucesso!"), Icone::Informacao);
    return true;
}

} // namespace vestra::ui
