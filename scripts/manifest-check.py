"""Checks the package manifests of a release made with --url-base, as the
package managers read them, while the release folder is served at that
address (scripts/release-check.sh):
    /usr/bin/python3 scripts/manifest-check.py DIST URL_BASE VERSION HOMEPAGE
Every manifest is parsed with a real parser and its fields checked; every
archive is downloaded from the address a manifest names and its SHA-256
compared with the manifest's and with SHA256SUMS, and the files a manifest
installs are looked for in it."""

import hashlib
import io
import json
import re
import sys
import urllib.request
import xml.etree.ElementTree as ET
import zipfile
from pathlib import Path

import yaml

DIST, BASE, VERSION, HOMEPAGE = sys.argv[1:5]
NAME = "QuorVane"
MANIFESTS = Path(DIST) / "manifests"
LICENSE = Path(__file__).resolve().parent.parent / "LICENSE"
PLATFORMS = ("win32", "win64")


class Fault(Exception):
    pass


def expect(condition, what):
    if not condition:
        raise Fault(what)


def expect_equal(actual, wanted, what):
    expect(actual == wanted, f"{what} is {actual!r}, not {wanted!r}")


# Straight to the loopback address, whatever proxy the environment names.
opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))


def fetch(url):
    with opener.open(url, timeout=60) as response:
        return response.read()


def archive(platform):
    return f"{NAME}-{VERSION}-{platform}.zip"


def folder(platform):
    return f"{NAME}-{VERSION}-{platform}"


def read_sums():
    sums = {}
    for line in (Path(DIST) / "SHA256SUMS").read_text().splitlines():
        digest, name = line.split(maxsplit=1)
        sums[name.lstrip("*")] = digest
    for platform in PLATFORMS:
        expect(archive(platform) in sums, f"SHA256SUMS has no sum for {archive(platform)}")
    return sums


SUMS = read_sums()


def check_archive(manager, platform, url, digest, files):
    """As the package manager installs: the archive at URL must be this
    release's, have DIGEST, and hold FILES (paths inside the zip)."""
    label = f"{manager} {platform}"
    expect_equal(url, BASE + archive(platform), f"{label}: the archive's address")
    expect_equal(digest.lower(), SUMS[archive(platform)], f"{label}: the SHA-256 named")
    data = fetch(url)
    expect_equal(hashlib.sha256(data).hexdigest(), digest.lower(), f"{label}: the SHA-256 of what {url} serves")
    names = zipfile.ZipFile(io.BytesIO(data)).namelist()
    for file in files:
        expect(file in names, f"{label}: {file} is not in {archive(platform)}")


def check_license_url(manager, url):
    expect_equal(url, BASE + "LICENSE.txt", f"{manager}: the licence's address")
    served = fetch(url).decode().replace("\r\n", "\n")
    expect_equal(served, LICENSE.read_text(), f"{manager}: the licence served at {url}")


def check_homepage(manager, url):
    expect_equal(url, HOMEPAGE, f"{manager}: the home page")


def scoop():
    manifest = json.loads((MANIFESTS / "scoop" / "quorvane.json").read_text())
    expect_equal(manifest["version"], VERSION, "scoop: version")
    expect_equal(manifest["license"], "MIT", "scoop: license")
    check_homepage("scoop", manifest["homepage"])
    expect_equal(manifest["bin"], "qvlist.exe", "scoop: bin")
    expect_equal(manifest["shortcuts"], [["QuorVane.exe", "QuorVane"]], "scoop: shortcuts")
    checkver = manifest["checkver"]
    check_homepage("scoop checkver", checkver["url"])
    autoupdate = manifest["autoupdate"]
    for arch, platform in (("32bit", "win32"), ("64bit", "win64")):
        entry = manifest["architecture"][arch]
        expect_equal(entry["extract_dir"], folder(platform), f"scoop {arch}: extract_dir")
        check_archive("scoop", platform, entry["url"], entry["hash"],
                      [f"{entry['extract_dir']}/{manifest['bin']}", f"{entry['extract_dir']}/{manifest['shortcuts'][0][0]}"])
        # The next release, as autoupdate names it, is this one at this version.
        next_entry = autoupdate["architecture"][arch]
        for field in ("url", "extract_dir"):
            expect_equal(next_entry[field].replace("$version", VERSION), entry[field],
                         f"scoop autoupdate {arch}: {field} at this version")
        # Its hash, found as Scoop finds it in the file autoupdate names.
        hash_rule = next_entry.get("hash", autoupdate["hash"])
        url = entry["url"]
        substitutions = {"$baseurl": url.rsplit("/", 1)[0], "$basename": url.rsplit("/", 1)[1], "$url": url}
        hash_url = hash_rule["url"]
        for key, value in substitutions.items():
            hash_url = hash_url.replace(key, value)
        pattern = hash_rule["regex"].replace("$sha256", "([a-fA-F0-9]{64})")
        for key, value in substitutions.items():
            pattern = pattern.replace(key, re.escape(value))
        found = re.search(pattern, fetch(hash_url).decode(), re.IGNORECASE)
        expect(found, f"scoop autoupdate {arch}: no hash for {substitutions['$basename']} in {hash_url}")
        expect_equal(found.group(1).lower(), entry["hash"], f"scoop autoupdate {arch}: the hash found in {hash_url}")
    # The version of the newest release, read where checkver reads it.
    found = re.search(checkver["regex"], archive("win32"))
    expect(found and found.group(1) == VERSION, f"scoop checkver: its regex does not read {VERSION} from {archive('win32')}")
    if HOMEPAGE.startswith(BASE):
        found = re.search(checkver["regex"], fetch(checkver["url"]).decode())
        expect(found and found.group(1) == VERSION, f"scoop checkver: no version {VERSION} read from {checkver['url']}")
    return manifest["description"]


def winget():
    identifier = f"{NAME}.{NAME}"
    folder_path = MANIFESTS / "winget"
    documents = {}
    for kind, file in (("version", f"{identifier}.yaml"), ("defaultLocale", f"{identifier}.locale.en-US.yaml"),
                       ("installer", f"{identifier}.installer.yaml")):
        document = yaml.safe_load((folder_path / file).read_text())
        for field, wanted in (("PackageIdentifier", identifier), ("PackageVersion", VERSION),
                              ("ManifestType", kind), ("ManifestVersion", "1.6.0")):
            expect_equal(document[field], wanted, f"winget {file}: {field}")
        documents[kind] = document
    expect_equal(documents["version"]["DefaultLocale"], "en-US", "winget version: DefaultLocale")
    locale = documents["defaultLocale"]
    expect_equal(locale["PackageLocale"], "en-US", "winget locale: PackageLocale")
    expect_equal(locale["PackageName"], NAME, "winget locale: PackageName")
    expect_equal(locale["License"], "MIT", "winget locale: License")
    expect(isinstance(locale["Publisher"], str) and locale["Publisher"], "winget locale: no Publisher")
    expect(locale["Tags"] and all(isinstance(tag, str) and " " not in tag for tag in locale["Tags"]),
           f"winget locale: Tags {locale['Tags']!r}")
    check_homepage("winget", locale["PackageUrl"])
    check_license_url("winget", locale["LicenseUrl"])
    installer = documents["installer"]
    expect_equal(installer["InstallerType"], "zip", "winget installer: InstallerType")
    expect_equal(installer["NestedInstallerType"], "portable", "winget installer: NestedInstallerType")
    installers = {entry["Architecture"]: entry for entry in installer["Installers"]}
    expect_equal(sorted(installers), ["x64", "x86"], "winget installer: architectures")
    for arch, platform in (("x86", "win32"), ("x64", "win64")):
        entry = installers[arch]
        nested = entry.get("NestedInstallerFiles", installer.get("NestedInstallerFiles"))
        aliases = {item["RelativeFilePath"]: item.get("PortableCommandAlias") for item in nested}
        wanted = {f"{folder(platform)}\\qvlist.exe": "qvlist", f"{folder(platform)}\\QuorVane.exe": None}
        expect_equal(aliases, wanted, f"winget {arch}: NestedInstallerFiles")
        check_archive("winget", platform, entry["InstallerUrl"], entry["InstallerSha256"],
                      [path.replace("\\", "/") for path in aliases])
    return locale["ShortDescription"]


def chocolatey():
    package = ET.parse(MANIFESTS / "chocolatey" / "quorvane.nuspec").getroot()
    namespace = package.tag[:package.tag.index("}") + 1] if package.tag.startswith("{") else ""
    expect_equal(package.tag, namespace + "package", "chocolatey nuspec: root element")
    metadata = {child.tag[len(namespace):]: child.text for child in package.find(namespace + "metadata")}
    for field, wanted in (("id", "quorvane"), ("version", VERSION), ("title", NAME),
                          ("requireLicenseAcceptance", "false")):
        expect_equal(metadata.get(field), wanted, f"chocolatey nuspec: {field}")
    for field in ("authors", "tags", "description"):
        expect(metadata.get(field), f"chocolatey nuspec: no {field}")
    check_homepage("chocolatey", metadata["projectUrl"])
    check_license_url("chocolatey", metadata["licenseUrl"])
    files = [(file.get("src"), file.get("target")) for file in package.iter(namespace + "file")]
    expect_equal(files, [("tools\\**", "tools")], "chocolatey nuspec: files")

    script = (MANIFESTS / "chocolatey" / "tools" / "chocolateyinstall.ps1").read_text()
    arguments = dict(re.findall(r"^\s*(\w+)\s*=\s*'([^']*)'\s*$", script, re.MULTILINE))
    expect(re.search(r"^Install-ChocolateyZipPackage @packageArgs$", script, re.MULTILINE),
           "chocolatey install script: no Install-ChocolateyZipPackage of its arguments")
    expect(re.search(r"-Filter 'QuorVane\.exe'.*\n.*\.gui", script),
           "chocolatey install script: no .gui marker beside QuorVane.exe")
    for suffix, platform in (("", "win32"), ("64", "win64")):
        url = arguments.get("url64bit" if suffix else "url", "")
        expect_equal(arguments.get("checksumType" + suffix), "sha256", f"chocolatey checksumType{suffix}")
        check_archive("chocolatey", platform, url, arguments.get("checksum" + suffix, ""),
                      [f"{folder(platform)}/QuorVane.exe", f"{folder(platform)}/qvlist.exe"])
    return metadata["description"]


try:
    descriptions = {"scoop": scoop(), "winget": winget(), "chocolatey": chocolatey()}
    expect(len(set(descriptions.values())) == 1 and all(descriptions.values()),
           f"the manifests' descriptions differ or are empty: {descriptions!r}")
except (Fault, KeyError, TypeError, ValueError, OSError, ET.ParseError, yaml.YAMLError) as fault:
    print(f"manifest check: {type(fault).__name__}: {fault}", file=sys.stderr)
    sys.exit(1)
print(f"package manifests: Scoop, winget and Chocolatey name both archives at {BASE} with their sums;"
      " each archive downloaded from there matches them and holds the files they install")
