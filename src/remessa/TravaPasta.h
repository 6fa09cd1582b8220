#pragma once
#include <QFile>
#include <QString>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace vestra::remessa {

// Holds an output folder for one generation, monthly or daily. A second
// generation into the same folder would delete this one's temporary files
// and rename its own half-written files under the court's names, so a file
// could go missing after its marks were committed. The system lets go of the folder when the
// process ends, however it ends.
class TravaPasta {
public:
    TravaPasta() = default;
    TravaPasta(const TravaPasta&) = delete;
    TravaPasta& operator=(const TravaPasta&) = delete;
    ~TravaPasta()
    {
#ifdef Q_OS_UNIX
        if (m_fd >= 0)
            ::close(m_fd);
#endif
    }
    // False only when another generation holds the folder; a folder that
    // cannot be opened fails later on its first file, with the file named.
    bool travar(const QString& pasta)
    {
#ifdef Q_OS_UNIX
        m_fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
            return false;
#else
        (void)pasta;
#endif
        return true;
    }

private:
    int m_fd = -1;
};

} // namespace vestra::remessa
