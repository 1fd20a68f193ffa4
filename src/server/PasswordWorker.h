// PasswordWorkerClass: the lobby server's one thread for slow password work, so that the main loop
// never waits on a hash: checking a login's password against its account, and hashing an account's
// clear password from the operator's file. It holds one job at a time; the main loop hands it the
// next once it has taken the last one's result.
#pragma once

#include "server/Accounts.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class PasswordWorkerClass
{
public:
    enum class JobKind { kCheck, kHash };

    // kCheck: is password the account's? kHash: the hash of the account's clear password.
    struct Job
    {
        uint64_t id = 0;
        JobKind kind = JobKind::kCheck;
        AccountClass account;
        std::string password;
    };
    struct Result
    {
        uint64_t id = 0;
        JobKind kind = JobKind::kCheck;
        // kCheck: the password is the account's.
        bool matched = false;
        // The job's account without its clear password; after kHash with the new hash (none when
        // hashing failed).
        AccountClass account;
    };

    PasswordWorkerClass() = default;
    // Lets a job in hand finish and ends the thread.
    ~PasswordWorkerClass();
    PasswordWorkerClass(const PasswordWorkerClass&) = delete;
    PasswordWorkerClass& operator=(const PasswordWorkerClass&) = delete;

    // True when the worker holds neither a job nor a result not yet taken.
    bool IsIdle() const;
    // Hands job to the thread (started at the first job); false, taking nothing, unless idle.
    bool Submit(Job job);
    // Moves the finished job's result into result; false while none is ready.
    bool TakeResult(Result& result);

private:
    void Run();

    mutable std::mutex mMutex;
    std::condition_variable mWake;
    std::optional<Job> mJob;
    std::optional<Result> mResult;
    bool mBusy = false;
    bool mStopping = false;
    std::thread mThread;
};
