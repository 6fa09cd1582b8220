#pragma once
#include <QString>
#include <memory>
#include <set>
#include <utility>

namespace vestra::db { class Attachment; class Transaction; }

namespace vestra::maintenance {

// The people registry (PR_PESSOAAM) as the generators look a creditor or a
// contract party up: by document kind (`TIPODOC`) and the digits of the
// document (`DOC`), so that "529.982.247-25" in the registry answers for
// "52998224725" in a file. Read once (one query), then every lookup is in
// memory.
class IndicePessoas {
public:
    static std::shared_ptr<const IndicePessoas> carregar(db::Attachment& att, db::Transaction& tra);

    // Whether the registry holds a person of kind `tipodoc` ("2", "3") with
    // the document `doc` (compared on its digits only). A blank kind or a
    // document without digits finds nothing.
    bool contem(const QString& tipodoc, const QString& doc) const;

    static QString digitos(const QString& doc);
    size_t size() const { return m_chaves.size(); }

private:
    std::set<std::pair<int, QString>> m_chaves;
};

} // namespace vestra::maintenance
