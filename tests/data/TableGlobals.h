#pragma once

/** Points a table global (VekStatus, VekSystem, ...) at Table for one test and back after. */
template <class T>
class ScopedTableGlobal {
public:
    ScopedTableGlobal(T*& Global, T* Table) : global_(Global), previous_(Global) { Global = Table; }
    ~ScopedTableGlobal() { global_ = previous_; }
    ScopedTableGlobal(const ScopedTableGlobal&) = delete;
    ScopedTableGlobal& operator=(const ScopedTableGlobal&) = delete;

private:
    T*& global_;
    T* previous_;
};
