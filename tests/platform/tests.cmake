# The host bridge, text conversion and launch URL in one program; the JNI bridge in a real JVM beside a small
# Java host of our own.
mahjong_tests(platform FOLDERS ${CMAKE_CURRENT_LIST_DIR}/plain LINK mahjong_client)
# The hand-over of host results between threads, which the ThreadSanitizer run also builds.
mahjong_tests(platform_threaded FOLDERS ${CMAKE_CURRENT_LIST_DIR}/threaded LINK mahjong_client THREADED)

# The JVM check: javac builds a host of our own (and a bare one that lacks every method) and the check class;
# the probe library offers the check's natives by calling the client's bridge functions. A sanitized client
# cannot be loaded into a plain JVM, so the sanitizer runs leave it out.
if(NOT MAHJONG_SANITIZER)
    set(platform_java ${CMAKE_CURRENT_LIST_DIR}/java)
    set(platform_classes ${CMAKE_CURRENT_BINARY_DIR}/platform_java)
    file(GLOB_RECURSE platform_java_sources CONFIGURE_DEPENDS ${platform_java}/*.java)
    set(javac ${Java_JAVAC_EXECUTABLE} -encoding UTF-8 -Xlint:all -Werror)
    add_custom_command(
        OUTPUT ${platform_classes}/stamp
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${platform_classes}
        COMMAND ${javac} -d ${platform_classes}/host -sourcepath ${platform_java}/host
                ${platform_java}/host/mahjong/client/MahjongActivity.java
                ${platform_java}/host/mahjong/client/JniBridge.java
                ${platform_java}/host/mahjong/client/wxapi/WXEntryActivity.java
        COMMAND ${javac} -d ${platform_classes}/bare ${platform_java}/bare/mahjong/client/MahjongActivity.java
        COMMAND ${javac} -d ${platform_classes}/check -cp ${platform_classes}/host
                ${platform_java}/check/mahjong/client/check/HostCheck.java
        COMMAND ${CMAKE_COMMAND} -E touch ${platform_classes}/stamp
        DEPENDS ${platform_java_sources}
        VERBATIM)
    add_custom_target(platform_java_classes ALL DEPENDS ${platform_classes}/stamp)

    add_library(platform_jvm_probe SHARED ${CMAKE_CURRENT_LIST_DIR}/jvm/probe.cpp)
    target_include_directories(platform_jvm_probe PRIVATE ${JAVA_INCLUDE_PATH} ${JAVA_INCLUDE_PATH2})
    target_link_libraries(platform_jvm_probe PRIVATE mahjong_client)
    add_dependencies(platform_jvm_probe platform_java_classes)

    foreach(host full bare)
        if(host STREQUAL full)
            set(classpath ${platform_classes}/host:${platform_classes}/check)
        else()
            set(classpath ${platform_classes}/bare:${platform_classes}/check)
        endif()
        add_test(NAME PlatformJvm.${host}
                 COMMAND ${Java_JAVA_EXECUTABLE} -Xcheck:jni -Djava.awt.headless=true -cp ${classpath}
                         mahjong.client.check.HostCheck ${host} $<TARGET_FILE:mahjong_client>
                         $<TARGET_FILE:platform_jvm_probe>)
        # -Xcheck:jni reports misuse as warnings and goes on; here they fail the test.
        set_tests_properties(PlatformJvm.${host} PROPERTIES LABELS plain TIMEOUT 120
                             FAIL_REGULAR_EXPRESSION "WARNING in native method|FATAL ERROR|FAILED")
    endforeach()
endif()

# The host's virtual machine loads the client; a client that linked libjvm would bring a second one.
add_test(NAME PlatformLibrary.LinksNoJvm
         COMMAND sh -c "readelf -d \"$1\" | grep NEEDED && ! readelf -d \"$1\" | grep -q libjvm" sh
                 $<TARGET_FILE:mahjong_client>)
set_tests_properties(PlatformLibrary.LinksNoJvm PROPERTIES LABELS plain)
