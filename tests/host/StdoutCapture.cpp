/*
 * Works by swapping file descriptor 1; m_saved keeps a duplicate of the old target, and -1 means
 * it has been put back.
 */
#include "StdoutCapture.h"

#include <unistd.h>

StdoutCapture::StdoutCapture()
    : m_file(std::tmpfile())
{
    // Text buffered earlier must still reach the old target.
    std::fflush(stdout);
    m_saved = dup(STDOUT_FILENO);
    dup2(fileno(m_file), STDOUT_FILENO);
}

StdoutCapture::~StdoutCapture()
{
    text();
    std::fclose(m_file);
}

std::string StdoutCapture::text()
{
    if (m_saved < 0)
        return {};
    std::fflush(stdout);
    dup2(m_saved, STDOUT_FILENO);
    close(m_saved);
    m_saved = -1;
    std::string out;
    std::rewind(m_file);
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0)
        out.append(buffer, n);
    return out;
}
