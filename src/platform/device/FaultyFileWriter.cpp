/*
 * Passes file operations on to the real writer but makes a chosen one fail. Each override first
 * takes the next number from NextFault, whose answer decides whether the real operation runs. The
 * base class is called by its qualified name, which keeps the call from coming back to the
 * override.
 */
#include "platform/device/FaultyFileWriter.h"

namespace Platform {

// Install comes last, when the count and the fault are already set. Writers that are nested must
// be destroyed in reverse order, so that each puts back the right one.
FaultyFileWriter::FaultyFileWriter(int failingOperation, Fault fault)
    : m_failingOperation(failingOperation), m_fault(fault), m_previous(Install(this)) {}

FaultyFileWriter::~FaultyFileWriter() {
    Install(m_previous);
}

// With 2 as the failing operation, 0 and 1 succeed and 2 fails; 3 fails only after a power cut.
// The count goes up either way, and that is how HasFailed knows that the chosen operation was
// reached.
std::error_code FaultyFileWriter::NextFault() {
    const int operation = m_count++;
    if (m_fault == Fault::PowerCut && operation >= m_failingOperation)
        return std::make_error_code(std::errc::io_error);
    return operation == m_failingOperation ? std::make_error_code(std::errc::no_space_on_device) : std::error_code();
}

std::error_code FaultyFileWriter::CreateFolders(const Path& folder) {
    const std::error_code fault = NextFault();
    return fault ? fault : FileWriter::CreateFolders(folder);
}

std::error_code FaultyFileWriter::Open(const Path& path, Mode mode, int& file) {
    const std::error_code fault = NextFault();
    return fault ? fault : FileWriter::Open(path, mode, file);
}

std::error_code FaultyFileWriter::Write(int file, ByteView bytes) {
    const std::error_code fault = NextFault();
    // On a fault, half of the bytes still reach the file, rounded down: 3 of 7. The planned fault
    // then hides any real error.
    const std::error_code error = FileWriter::Write(file, fault ? bytes.first(bytes.size() / 2) : bytes);
    return fault ? fault : error;
}

std::error_code FaultyFileWriter::Flush(int file) {
    const std::error_code fault = NextFault();
    return fault ? fault : FileWriter::Flush(file);
}

std::error_code FaultyFileWriter::Close(int file) {
    const std::error_code fault = NextFault();
    // The file is really closed even when a fault is reported, so a test does not run out of
    // descriptors.
    const std::error_code error = FileWriter::Close(file);
    return fault ? fault : error;
}

std::error_code FaultyFileWriter::Rename(const Path& from, const Path& to) {
    const std::error_code fault = NextFault();
    return fault ? fault : FileWriter::Rename(from, to);
}

std::error_code FaultyFileWriter::FlushFolder(const Path& folder) {
    const std::error_code fault = NextFault();
    return fault ? fault : FileWriter::FlushFolder(folder);
}

std::error_code FaultyFileWriter::Remove(const Path& path) {
    const std::error_code fault = NextFault();
    return fault ? fault : FileWriter::Remove(path);
}

} // namespace Platform
