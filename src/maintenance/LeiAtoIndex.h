#pragma once
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace vestra::db { class Attachment; class Transaction; }
namespace vestra::remessa { class RowContext; }

namespace vestra::maintenance {

// The law-code lookup of the generators: the registry code (`CODIGO` of
// PR_LEIATO) of the act with a given product key, table tag, exclusion mark
// and first year of application. The registry is read once into an in-memory
// index; a lookup never touches the database.
//
// Where the registry holds the same key twice, the lowest code answers.
class LeiAtoIndex {
public:
    // Reads the whole registry (one query).
    static std::shared_ptr<const LeiAtoIndex> carregar(db::Attachment& att, db::Transaction& tra);

    // The code of the act (`kovaCodigo`, `tb`, `excluido`, `ano`), or nothing.
    // Text arguments are compared without surrounding blanks; a key that is
    // not a whole number finds nothing.
    std::optional<int> codigo(qint64 kovaCodigo, const QString& tb, const QString& ano,
                              const QString& excluido = QStringLiteral("N")) const;
    std::optional<int> codigo(const QString& kovaCodigo, const QString& tb, const QString& ano,
                              const QString& excluido = QStringLiteral("N")) const;

    // The code of the act registered under its number in the product
    // (`KOVA_LEIATO`, compared as text without surrounding blanks), table tag,
    // exclusion mark and first year, or nothing. For the registries whose acts
    // are known by their number alone ("CADDIVIDA_FUNDADA": the law up to its
    // first "/"); a blank number finds nothing.
    std::optional<int> codigoPorNumero(const QString& kovaLeiato, const QString& tb, const QString& ano,
                                       const QString& excluido = QStringLiteral("N")) const;

    size_t size() const { return m_codigos.size(); }

    // The index of the current generation run, read once per run and shared by
    // every file of that run. Call `prepararArquivo` at the start of a file
    // (the layout's beforeQuery); rows then use `doArquivo`.
    static void prepararArquivo(remessa::RowContext& ctx);
    static const LeiAtoIndex& doArquivo(remessa::RowContext& ctx);

private:
    using Chave = std::tuple<qint64, QString, QString, QString>; // key, table, excluded, first year
    std::map<Chave, int> m_codigos;
    using ChaveNumero = std::tuple<QString, QString, QString, QString>; // number, table, excluded, first year
    std::map<ChaveNumero, int> m_porNumero;
};

} // namespace vestra::maintenance

namespace vestra::maintenance {

// The act lookups of the daily package's planning and procurement files: the
// budget law by scope, the act of a table tag, a decree and its authorising
// law, a scope named in the credit authorisations. The registry is read once
// (one query); each lookup takes the act not excluded ("N") of the exercise
// year that matches its key, the lowest code first. Text keys are compared
// without surrounding blanks.
class LeiAtoChaves {
public:
    struct Ato {
        int codigo = 0;
        std::optional<qint64> kovaCodigo;
        QString kovaLeiato, tb, escopo, excluido, anoinicial;
        std::optional<int> tipoCod, escopoCod;
    };

    static std::shared_ptr<const LeiAtoChaves> carregar(db::Attachment& att, db::Transaction& tra);

    // ESCOPO_COD, excluded mark, first year.
    const Ato* porEscopoCod(int escopoCod, const QString& ano) const;
    // ESCOPO (the scope's name), excluded mark, first year.
    const Ato* porEscopo(const QString& escopo, const QString& ano) const;
    // TB, excluded mark, first year (the budget law is the act of tag "PARAMORC").
    const Ato* porTb(const QString& tb, const QString& ano) const;
    // TB, ESCOPO_COD, excluded mark, first year.
    const Ato* porTbEscopoCod(const QString& tb, int escopoCod, const QString& ano) const;
    // KOVA_CODIGO, TB, excluded mark, TIPO_COD, first year (a decree by its number).
    const Ato* porCodigo(const QString& kovaCodigo, const QString& tb, int tipoCod, const QString& ano) const;
    // KOVA_LEIATO, TB, TIPO_COD, ESCOPO_COD, excluded mark, first year (a law by its number).
    const Ato* porLei(const QString& kovaLeiato, const QString& tb, int tipoCod, int escopoCod, const QString& ano) const;

    // The code of an act found, or an empty text.
    static QString codigoDe(const Ato* ato) { return ato ? QString::number(ato->codigo) : QString(); }

private:
    template <class F>
    const Ato* primeiro(const QString& ano, F aceita) const
    {
        const QString a = ano.trimmed();
        for (const Ato& x : m_atos)
            if (x.excluido == QStringLiteral("N") && x.anoinicial == a && aceita(x))
                return &x;
        return nullptr;
    }
    std::vector<Ato> m_atos; // in code order
};

} // namespace vestra::maintenance
