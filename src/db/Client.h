#pragma once
#include <firebird/Interface.h>
#include <QString>

namespace vestra::db {

// One Firebird client per process: the master interface and its dispatcher
// (provider) and utility interface. Internal to the database layer.
class Client {
public:
    static Client& instance();
    Firebird::IMaster* master() const { return m_master; }
    Firebird::IProvider* provider() const { return m_provider; }
    Firebird::IUtil* util() const { return m_util; }

    // Turns a Firebird exception into our DbError and throws it.
    [[noreturn]] static void rethrow(const Firebird::FbException& e);
    // True when the client library could be loaded (always true once linked).
    static bool available();

private:
    Client();
    Firebird::IMaster* m_master;
    Firebird::IProvider* m_provider;
    Firebird::IUtil* m_util;
};

// Status wrapper that throws Firebird::FbException; disposes its status.
class Status {
public:
    Status();
    ~Status();
    Firebird::ThrowStatusWrapper* operator&() { return &m_wrapper; }
    Firebird::ThrowStatusWrapper* get() { return &m_wrapper; }

private:
    Firebird::IStatus* m_status;
    Firebird::ThrowStatusWrapper m_wrapper;
};

} // namespace vestra::db
