#pragma once
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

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
