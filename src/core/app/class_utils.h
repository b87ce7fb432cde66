/// Start-up's keeper of the global flags: `Init` makes them as launch leaves them, and `ClearClassPool` (run
/// when the keeper goes, at exit, or earlier by the delegate) deletes the singletons made for the process and
/// lets the busy overlay go.
#pragma once

#include <map>
#include <string>

class CClassUtils {
public:
    CClassUtils() = default;
    ~CClassUtils();
    CClassUtils(const CClassUtils&) = delete;
    CClassUtils& operator=(const CClassUtils&) = delete;

    /// The global flags: automatic login on, the table's resources not loaded.
    static void Init();
    /// Safe to call more than once.
    static void ClearClassPool();

    // A pool of named objects that nothing fills: each of these does nothing.
    void PushPool(const std::string&, void*) {}
    void PopPool(const std::string&) {}
    void ClearFileData() {}

private:
    std::map<std::string, void*> pool_;
};
