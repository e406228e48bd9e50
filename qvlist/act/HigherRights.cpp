#include "act/HigherRights.h"

#include <memory>
#include <vector>

namespace qvlist {

namespace {

using Handle = std::unique_ptr<void, decltype(&CloseHandle)>;

// The integrity level's RID of the process's token; false if unreadable.
bool IntegrityLevel(HANDLE process, DWORD& level) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return false;
    const Handle tokenScope(token, &CloseHandle);
    DWORD size = 0;
    GetTokenInformation(token, TokenIntegrityLevel, nullptr, 0, &size);
    if (size < sizeof(TOKEN_MANDATORY_LABEL)) return false;
    std::vector<unsigned char> buffer(size);
    if (!GetTokenInformation(token, TokenIntegrityLevel, buffer.data(), size, &size)) return false;
    const PSID sid = reinterpret_cast<const TOKEN_MANDATORY_LABEL*>(buffer.data())->Label.Sid;
    if (!IsValidSid(sid) || *GetSidSubAuthorityCount(sid) == 0) return false;
    level = *GetSidSubAuthority(sid, *GetSidSubAuthorityCount(sid) - 1u);
    return true;
}

}  // namespace

bool RunsWithHigherRights(DWORD processId) {
    DWORD ours = 0, theirs = 0;
    if (!IntegrityLevel(GetCurrentProcess(), ours)) return false;
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process) return false;
    const Handle processScope(process, &CloseHandle);
    return IntegrityLevel(process, theirs) && theirs > ours;
}

}  // namespace qvlist
