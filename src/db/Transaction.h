#pragma once
namespace Firebird { class ITransaction; }

namespace vestra::db {

class Attachment;

// Read committed, record version, wait: what every connection of the system
// uses. Rolls back in the destructor unless committed.
class Transaction {
public:
    enum class Mode { ReadWrite, ReadOnly };
    explicit Transaction(Attachment& att, Mode mode = Mode::ReadWrite);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool active() const { return m_tra != nullptr; }

    Attachment& attachment() const { return m_att; }
    Firebird::ITransaction* handle() const { return m_tra; }

private:
    Attachment& m_att;
    Firebird::ITransaction* m_tra = nullptr;
};

} // namespace vestra::db
