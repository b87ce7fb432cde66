# The built assets against the names the game loads, and the art pipeline's own packer and change record.
foreach(suite TableSheet AnimationSheets BenefitSheet Files Pipeline)
    add_test(NAME art.${suite}
             COMMAND Python3::Interpreter -B -m unittest -v check_assets.${suite}
             WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
    set_tests_properties(art.${suite} PROPERTIES ENVIRONMENT MAHJONG_ASSETS=${MAHJONG_ASSETS} LABELS plain
                                                 TIMEOUT 120)
endforeach()
