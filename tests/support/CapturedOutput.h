/*
 * Redirects std::cout into a string buffer while the object lives and restores the previous buffer
 * when it is destroyed, so a test can read the printed lines back.
 */
#pragma once

#include <QString>
#include <QStringList>

#include <iostream>
#include <sstream>

// Collects what the code under test prints on standard output.
class CapturedOutput {
public:
    CapturedOutput() : m_previous(std::cout.rdbuf(m_buffer.rdbuf())) {}
    ~CapturedOutput() { std::cout.rdbuf(m_previous); }
    CapturedOutput(const CapturedOutput &) = delete;
    CapturedOutput &operator=(const CapturedOutput &) = delete;

    QStringList lines() const
    {
        // Empty lines are dropped, including the one after a trailing newline.
        return QString::fromStdString(m_buffer.str()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    // Declared before m_previous so that it is constructed before the constructor hands its buffer
    // to std::cout.
    std::ostringstream m_buffer;
    std::streambuf *m_previous;
};
