// Keeps the desktop library non-empty while its windows are being written.
namespace vestra::ui { void placeholder() {} }
