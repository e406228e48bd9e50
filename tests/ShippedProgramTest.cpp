// What Explorer and the loader read from the shipped exes (version
// information, manifest, icon), and what the manifest does to a process that
// carries it, as this test program does.
#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <cstring>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "AllowedImports.h"
#include "ChildProcess.h"
#include "ProgramWindow.h"
#include "ShippedPrograms.h"
#include "Version.h"

namespace {

// Every program the release ships, built one folder above the tests.
const char* const kShippedPrograms[] = {QUORVANE_SHIPPED_PROGRAMS};

std::string ShippedPath(const char* file) { return drive::ExeBesideThis(std::string("..\\") + file); }

// The exe's resources, read as data: nothing of it runs.
class ResourceFile {
public:
    explicit ResourceFile(const std::string& path)
        : module_(LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {
        if (!module_) throw std::runtime_error("cannot open " + path + ", error " + std::to_string(GetLastError()));
    }
    ~ResourceFile() { FreeLibrary(module_); }
    ResourceFile(const ResourceFile&) = delete;
    ResourceFile& operator=(const ResourceFile&) = delete;

    HMODULE Module() const { return module_; }

    // The resource's bytes; empty if there is none.
    std::string Bytes(LPCSTR name, LPCSTR type) const {
        HRSRC found = FindResourceA(module_, name, type);
        if (!found) return {};
        HGLOBAL loaded = LoadResource(module_, found);
        const void* data = loaded ? LockResource(loaded) : nullptr;
        return data ? std::string(static_cast<const char*>(data), SizeofResource(module_, found)) : std::string();
    }

private:
    HMODULE module_;
};

class ShippedProgram : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedProgram, VersionInformationIsTheProjectsVersion) {
    const std::string path = ShippedPath(GetParam());
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    ASSERT_GT(size, 0u) << path << " has no version information";
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, info.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    ASSERT_GE(length, sizeof *fixed);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, static_cast<DWORD>(MAKELONG(QUORVANE_VERSION_MINOR, QUORVANE_VERSION_MAJOR)));
    EXPECT_EQ(fixed->dwFileVersionLS, static_cast<DWORD>(MAKELONG(0, QUORVANE_VERSION_PATCH)));
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    // The strings, in the language the file names as its own, as Explorer
    // finds them.
    WORD* translation = nullptr;
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                               &length));
    ASSERT_GE(length, 4u);
    char block[64];
    wsprintfA(block, "\\StringFileInfo\\%04x%04x\\", translation[0], translation[1]);
    const auto text = [&](const char* name) -> std::string {
        char* value = nullptr;
        UINT chars = 0;
        if (!VerQueryValueA(info.data(), (std::string(block) + name).c_str(), reinterpret_cast<void**>(&value),
                            &chars) || !value)
            return "<missing>";
        return std::string(value, strnlen(value, chars));
    };
    EXPECT_EQ(text("FileVersion"), QUORVANE_VERSION);
    EXPECT_EQ(text("ProductVersion"), QUORVANE_VERSION);
    EXPECT_EQ(text("ProductName"), "QuorVane");
    EXPECT_EQ(text("OriginalFilename"), GetParam());
    const std::string description = text("FileDescription");
    EXPECT_GT(description.size(), 10u) << description;
    const std::string copyright = text("LegalCopyright");
    EXPECT_EQ(copyright.rfind(QUORVANE_COPYRIGHT, 0), 0u) << copyright;
    EXPECT_NE(copyright.find("MIT License"), std::string::npos) << copyright;
}

TEST_P(ShippedProgram, ManifestRunsAsInvokerDpiAwareWithClassicControls) {
    const std::string manifest = ResourceFile(ShippedPath(GetParam())).Bytes(MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    ASSERT_FALSE(manifest.empty()) << "no application manifest";
    EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
    EXPECT_NE(manifest.find(">true</dpiAware>"), std::string::npos);
    EXPECT_EQ(manifest.find("Common-Controls"), std::string::npos) << "the layouts were drawn for the classic controls";
}

TEST_P(ShippedProgram, IconAtEverySize) {
    ResourceFile file(ShippedPath(GetParam()));
    const std::string group = file.Bytes("MAINICON", RT_GROUP_ICON);
    ASSERT_GE(group.size(), 6u) << "no MAINICON";
    WORD count = 0;
    std::memcpy(&count, group.data() + 4, sizeof count);
    ASSERT_EQ(group.size(), 6u + 14u * count);
    std::set<int> sizes;
    for (WORD i = 0; i < count; ++i) {
        const int width = static_cast<unsigned char>(group[6 + 14 * i]);
        sizes.insert(width == 0 ? 256 : width);
    }
    EXPECT_EQ(sizes, (std::set<int>{16, 24, 32, 48, 256}));

    // Each one is an image of its own at that size, not a scaled neighbour.
    for (int size : sizes) {
        SCOPED_TRACE(size);
        const int id = LookupIconIdFromDirectoryEx(reinterpret_cast<BYTE*>(const_cast<char*>(group.data())), TRUE,
                                                   size, size, LR_DEFAULTCOLOR);
        ASSERT_NE(id, 0);
        const std::string image = file.Bytes(MAKEINTRESOURCEA(id), RT_ICON);
        ASSERT_FALSE(image.empty());
        HICON icon = CreateIconFromResourceEx(reinterpret_cast<BYTE*>(const_cast<char*>(image.data())),
                                              static_cast<DWORD>(image.size()), TRUE, 0x00030000, 0, 0,
                                              LR_DEFAULTCOLOR);
        ASSERT_TRUE(icon);
        ICONINFO info = {};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bitmap = {};
        GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, size);
        if (info.hbmColor) DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}

// The names of the DLLs the exe imports, read from its file.
std::vector<std::string> ImportedDlls(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto at = [&](std::size_t offset, std::size_t size) {
        if (offset > bytes.size() || size > bytes.size() - offset) throw std::runtime_error("truncated " + path);
        return bytes.data() + offset;
    };
    IMAGE_DOS_HEADER dos;
    std::memcpy(&dos, at(0, sizeof dos), sizeof dos);
    IMAGE_NT_HEADERS nt;  // the test is built for the exe's own machine
    std::memcpy(&nt, at(static_cast<std::size_t>(dos.e_lfanew), sizeof nt), sizeof nt);
    const std::size_t sections = static_cast<std::size_t>(dos.e_lfanew) + offsetof(IMAGE_NT_HEADERS, OptionalHeader) +
                                 nt.FileHeader.SizeOfOptionalHeader;
    const auto fileOffset = [&](DWORD rva) {
        for (WORD i = 0; i < nt.FileHeader.NumberOfSections; ++i) {
            IMAGE_SECTION_HEADER section;
            std::memcpy(&section, at(sections + i * sizeof section, sizeof section), sizeof section);
            if (rva >= section.VirtualAddress && rva < section.VirtualAddress + section.SizeOfRawData)
                return static_cast<std::size_t>(rva - section.VirtualAddress + section.PointerToRawData);
        }
        throw std::runtime_error("no section holds an import of " + path);
    };
    std::vector<std::string> names;
    const DWORD table = nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    for (std::size_t entry = fileOffset(table);; entry += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        IMAGE_IMPORT_DESCRIPTOR import;
        std::memcpy(&import, at(entry, sizeof import), sizeof import);
        if (import.Name == 0) break;
        std::string name = at(fileOffset(import.Name), 1);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        names.push_back(name);
    }
    return names;
}

// The loader looks for an imported DLL beside the exe first, before any code
// of ours can limit the search, unless Windows always takes that DLL from
// its own folder (its known DLLs): a DLL planted in Downloads would run.
// cmake/AllowedImports.txt lists them.
TEST_P(ShippedProgram, ImportsOnlyDllsWindowsTakesFromItsOwnFolder) {
    const std::set<std::string> known = {QUORVANE_ALLOWED_IMPORTS};
    const std::vector<std::string> imports = ImportedDlls(ShippedPath(GetParam()));
    EXPECT_FALSE(imports.empty());
    for (const std::string& dll : imports) EXPECT_TRUE(known.count(dll)) << dll << " could be planted beside the exe";
}

// A copy of the do-nothing DLL under a name no system has; removed again.
struct PlantedDll {
    std::string folder, name;
    PlantedDll(std::string where, std::string dll) : folder(std::move(where)), name(std::move(dll)) {
        if (!CopyFileA(drive::ExeBesideThis("planted\\quorvane_planted.dll").c_str(), (folder + name).c_str(), FALSE))
            throw std::runtime_error("cannot plant " + folder + name + ", error " + std::to_string(GetLastError()));
    }
    ~PlantedDll() { DeleteFileA((folder + name).c_str()); }
};

bool ModuleLoaded(DWORD processId, const std::string& name) {
    std::unique_ptr<void, decltype(&CloseHandle)> snapshot(
        CreateToolhelp32Snapshot(TH32CS_SNAPMODULE | TH32CS_SNAPMODULE32, processId), &CloseHandle);
    if (snapshot.get() == INVALID_HANDLE_VALUE) throw std::runtime_error("no module snapshot");
    MODULEENTRY32 module = {};
    module.dwSize = sizeof module;
    for (BOOL more = Module32First(snapshot.get(), &module); more; more = Module32Next(snapshot.get(), &module))
        if (lstrcmpiA(module.szModule, name.c_str()) == 0) return true;
    return false;
}

// A thread started in the running program loads the DLL as any code in it
// would, by LoadLibraryW.
void LoadInProcess(HANDLE process, const std::string& dll) {
    const std::wstring name(dll.begin(), dll.end());
    const SIZE_T bytes = (name.size() + 1) * sizeof(wchar_t);
    void* remote = VirtualAllocEx(process, nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    ASSERT_NE(remote, nullptr) << GetLastError();
    ASSERT_TRUE(WriteProcessMemory(process, remote, name.c_str(), bytes, nullptr)) << GetLastError();
    const auto load = reinterpret_cast<LPTHREAD_START_ROUTINE>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "LoadLibraryW")));
    std::unique_ptr<void, decltype(&CloseHandle)> thread(
        CreateRemoteThread(process, nullptr, 0, load, remote, 0, nullptr), &CloseHandle);
    ASSERT_TRUE(thread) << "CreateRemoteThread failed, error " << GetLastError();
    ASSERT_EQ(WaitForSingleObject(thread.get(), 30000), WAIT_OBJECT_0);
}

// The running program, once started, loads no DLL planted beside it or in
// its current folder: its start-up limited the search.
TEST_P(ShippedProgram, LoadsNoDllPlantedBesideItOrInItsFolder) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string exe = ShippedPath(GetParam());
    const std::string exeFolder = exe.substr(0, exe.find_last_of('\\') + 1);
    const std::string stem = std::string("qvplanted_") + std::to_string(GetCurrentProcessId()) + "_" + GetParam();
    const PlantedDll beside(exeFolder, stem + "_beside.dll"), current(temp, stem + "_current.dll");

    char previous[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryA(temp));
    const bool qvlist = std::string(GetParam()) == "qvlist.exe";
    std::unique_ptr<drive::ChildProcess> program;
    try {
        program = std::make_unique<drive::ChildProcess>("\"" + exe + "\"" + (qvlist ? " /watch /csv /for 120" : ""));
    } catch (...) {
        SetCurrentDirectoryA(previous);
        throw;
    }
    SetCurrentDirectoryA(previous);
    // Started: its first look written, or its window shown.
    if (qvlist) ASSERT_FALSE(program->ReadLine(30000).empty());
    else ASSERT_NE(drive::WaitForWindow(program->Id(), "TForm1", 30000), nullptr);

    for (const PlantedDll* dll : {&beside, &current}) {
        SCOPED_TRACE(dll->folder);
        LoadInProcess(program->Process(), dll->name);
        EXPECT_FALSE(ModuleLoaded(program->Id(), dll->name)) << dll->name << " was loaded by its bare name";
    }
    // The thread can load it: by its full path.
    LoadInProcess(program->Process(), beside.folder + beside.name);
    EXPECT_TRUE(ModuleLoaded(program->Id(), beside.name)) << "the planted DLL did not load even by its path";
    TerminateProcess(program->Process(), 0);
    program->Wait(20000);
}

INSTANTIATE_TEST_SUITE_P(Release, ShippedProgram, ::testing::ValuesIn(kShippedPrograms),
                         [](const auto& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

// This test program carries the programs' manifest and has no window: what
// the loader made of the manifest here it makes of it for them, before their
// first instruction. (Wine 8 calls every process DPI-aware whatever its
// manifest, so the manifest's settings are read back as the loader took them.)
BOOL CALLBACK CountWindow(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

TEST(Manifest, IsInForceBeforeAnyWindow) {
    int windows = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&windows));
    ASSERT_EQ(windows, 0);

    EXPECT_TRUE(IsProcessDPIAware());
    wchar_t dpiAware[32] = {};
    SIZE_T written = 0;
    ASSERT_TRUE(QueryActCtxSettingsW(0, nullptr, L"http://schemas.microsoft.com/SMI/2005/WindowsSettings",
                                     L"dpiAware", dpiAware, 32, &written))
        << "no DPI awareness declared, error " << GetLastError();
    EXPECT_EQ(std::wstring(dpiAware), L"true");

    ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION runLevel = {};
    ASSERT_TRUE(QueryActCtxW(0, nullptr, nullptr,
                             RunlevelInformationInActivationContext, &runLevel, sizeof runLevel, &written));
    EXPECT_EQ(runLevel.RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
    EXPECT_FALSE(runLevel.UiAccess);
}

// As the current SDK lays the answer out; MinGW's header still has the
// Windows 7 one, without MaxVersionTested.
struct CompatibilityElement {
    GUID Id;
    ACTCTX_COMPATIBILITY_ELEMENT_TYPE Type;
    ULONGLONG MaxVersionTested;
};
struct CompatibilityInformation {
    DWORD ElementCount;
    CompatibilityElement Elements[16];
};

// A program that names no Windows version is told an old one by Windows 8.1
// and later.
TEST(Manifest, DeclaresWindows7To11) {
    CompatibilityInformation info = {};
    SIZE_T written = 0;
    ASSERT_TRUE(QueryActCtxW(0, nullptr, nullptr, CompatibilityInformationInActivationContext, &info, sizeof info,
                             &written))
        << "error " << GetLastError();
    ASSERT_EQ(written, offsetof(CompatibilityInformation, Elements) + info.ElementCount * sizeof(CompatibilityElement));
    std::set<std::string> declared;
    for (DWORD i = 0; i < info.ElementCount; ++i) {
        if (info.Elements[i].Type != ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS) continue;
        wchar_t text[40] = {};
        StringFromGUID2(info.Elements[i].Id, text, 40);
        declared.insert(std::string(text, text + wcslen(text)));
    }
    EXPECT_EQ(declared, (std::set<std::string>{
                            "{35138B9A-5D96-4FBD-8E2D-A2440225F93A}",  // 7
                            "{4A2F28E3-53B9-4441-BA9C-D69D4A4A6E38}",  // 8
                            "{1F676C76-80E1-4239-95BB-83D0F6D0DA78}",  // 8.1
                            "{8E0F7A12-BFB3-4FE8-B9A5-48FD50A15A9A}",  // 10 and 11
                        }));
}

}  // namespace
