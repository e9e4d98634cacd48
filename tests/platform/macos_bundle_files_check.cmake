# Info.plist and PkgInfo as the macOS build writes them, for both editions,
# written here by the same function and read back: the keys a macOS host and
# Finder need, with the module's name and version, in a well-formed plist.
#   cmake -DPROJECT_DIR=<source> -DIDENTITY=<plugin.json> -DOUT=<scratch>
#         [-DPYTHON=<python3>] -P macos_bundle_files_check.cmake
include("${PROJECT_DIR}/cmake/vst3_bundle_files.cmake")

# What the plist must say, from the identity itself: the bundle, the
# vendor's domain reversed, the version.
file(READ "${IDENTITY}" identity)
string(JSON version GET "${identity}" version)
string(JSON url GET "${identity}" url)
string(REGEX REPLACE "^https?://(www\\.)?([^/.]+)\\.([^/.]+).*$" "\\3.\\2" domain "${url}")
string(REGEX MATCH "^[0-9]+\\.[0-9]+\\.[0-9]+" shortVersion "${version}")

foreach(edition fx_delay fxpp_delay)
  string(JSON name GET "${identity}" editions ${edition} bundle)
  set(contents "${OUT}/${name}.vst3/Contents")
  file(REMOVE_RECURSE "${OUT}/${name}.vst3")
  file(MAKE_DIRECTORY "${contents}")
  vt_read_edition_metadata("${PROJECT_DIR}/formats/vst3" "${IDENTITY}" ${edition} meta)
  vt_write_macos_bundle_files(meta ${name} "${contents}")

  file(READ "${contents}/PkgInfo" pkginfo)
  if(NOT pkginfo STREQUAL "BNDL????")
    message(FATAL_ERROR "${name}: PkgInfo is '${pkginfo}', want 'BNDL????'")
  endif()

  string(REPLACE "_" "-" id "${name}")
  set(want
    "CFBundleExecutable=${name}"
    "CFBundleIdentifier=${domain}.${id}"
    "CFBundleName=${name}"
    "CFBundlePackageType=BNDL"
    "CFBundleSignature=????"
    "CFBundleVersion=${version}"
    "CFBundleShortVersionString=${shortVersion}"
    "CFBundleInfoDictionaryVersion=6.0")
  file(READ "${contents}/Info.plist" plist)
  foreach(pair IN LISTS want)
    string(REGEX MATCH "^[^=]+" key "${pair}")
    string(REGEX REPLACE "^[^=]+=" "" value "${pair}")
    string(REGEX MATCH "<key>${key}</key>[ \t\n]*<string>([^<]*)</string>" found "${plist}")
    if(NOT found OR NOT CMAKE_MATCH_1 STREQUAL value)
      message(FATAL_ERROR "${name}: Info.plist ${key} is '${CMAKE_MATCH_1}', want '${value}'")
    endif()
  endforeach()

  # A real plist reader, where one is at hand, must read the same values.
  if(PYTHON)
    list(JOIN want "\n" wantText)
    file(WRITE "${OUT}/${name}.want" "${wantText}\n")
    execute_process(
      COMMAND "${PYTHON}" -c "import plistlib,sys
d = plistlib.load(open(sys.argv[1], 'rb'))
want = dict(l.split('=', 1) for l in open(sys.argv[2]).read().split('\\n') if l)
bad = {k: d.get(k) for k in want if d.get(k) != want[k]}
sys.exit('plist values differ: %r' % bad if bad else 0)" "${contents}/Info.plist" "${OUT}/${name}.want"
      RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "${name}: Info.plist not readable as a plist: ${err}")
    endif()
  endif()
endforeach()
message(STATUS "Info.plist and PkgInfo of both editions as expected")
