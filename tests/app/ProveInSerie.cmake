# Tests that no other may run beside: read by ctest after the test cases have been discovered.

# It keeps the kernel's list of locks changing for its whole run: any start elsewhere that reads the
# list meanwhile finds it never steady, and rightly leaves out the advice its test looks for.
set_tests_properties(BloccoLasciato.DiUnAltroUtenteTenutoMentreLElencoCambia
                     PROPERTIES RUN_SERIAL TRUE)
