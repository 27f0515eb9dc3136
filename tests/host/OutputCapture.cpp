/*
 * Points the stream's descriptor at a temporary file and back again with dup2, which also catches
 * writers that bypass the C stream.
 */
#include "OutputCapture.h"

#include <unistd.h>

OutputCapture::OutputCapture(std::FILE* stream)
    : m_stream(stream), m_fd(fileno(stream)), m_file(std::tmpfile())
{
    // Flushed before the switch, or text buffered earlier would end up in the capture.
    std::fflush(m_stream);
    m_saved = dup(m_fd);
    dup2(fileno(m_file), m_fd);
}

OutputCapture::~OutputCapture()
{
    text();
    std::fclose(m_file);
}

std::string OutputCapture::text()
{
    if (m_saved < 0)
        return {};
    std::fflush(m_stream);
    dup2(m_saved, m_fd);
    close(m_saved);
    // Marks the capture as ended, so a second call returns an empty string.
    m_saved = -1;
    std::string out;
    std::rewind(m_file);
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0)
        out.append(buffer, n);
    return out;
}
